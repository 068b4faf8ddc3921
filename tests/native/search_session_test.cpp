// The Search Box's hits as the user types: narrowed from the last search when
// that is safe, searched afresh otherwise.

#include "lookup/search_session.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "tests/native/store_test_support.h"
#include "tests/support/failing_allocation.h"

using namespace quillon;

namespace {

using store_test::AddCategory;
using store_test::AddUnit;
using store_test::AddVariant;

class CountingMessages final : public MessageSink {
   public:
    void ShowMessage(const std::string&, const std::string&) override { ++count; }
    int count = 0;
};

std::vector<std::string> Lines(const std::vector<SearchHit>& hits) {
    std::vector<std::string> lines;
    for (const SearchHit& hit : hits) lines.push_back(FormatSearchHit(hit));
    return lines;
}

// Length: metre (kilo, milli), inch. Mass: gram.
class SearchSessionTest : public testing::Test {
   protected:
    SearchSessionTest() {
        length = &AddCategory(db, "Length");
        UnitNode& metre = AddUnit(db, *length, "metre");
        AddVariant(db, metre, "kilo");
        AddVariant(db, metre, "milli");
        AddUnit(db, *length, "inch");
        AddUnit(db, AddCategory(db, "Mass"), "gram");
    }
    // What a fresh search finds now, for comparison.
    std::vector<std::string> Fresh(const std::string& text, int32_t scope = -1) {
        SearchSession fresh(db, scope);
        return Lines(fresh.Find(text, nullptr));
    }

    UnitDatabase db;
    CategoryNode* length = nullptr;
};

// The database may not change under a session; a test changes it to see
// whether a keystroke walked it again.
TEST_F(SearchSessionTest, ALongerTextNarrowsTheHitsAndAnyOtherSearchesAgain) {
    struct Step {
        const char* text;
        bool seesMile;  // the unit added after the first search
    };
    // Typed at the end and at the front: narrowed, so the new unit stays
    // unseen. A text that does not contain the last one walks and sees it, and
    // a keystroke after that narrows what that walk found.
    const Step steps[] = {{"mi", false}, {"xmi", false}, {"i", true}, {"il", true}, {"", true}};
    std::vector<std::vector<std::string>> before;
    for (const Step& step : steps) before.push_back(Fresh(step.text));

    SearchSession session(db, -1);
    ASSERT_EQ(Lines(session.Find("m", nullptr)), Fresh("m"));
    AddUnit(db, *length, "mile");
    ASSERT_NE(Fresh("mi"), before[0]) << "a walk finds the added unit";
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].text);
        EXPECT_EQ(Lines(session.Find(steps[i].text, nullptr)),
                  steps[i].seesMile ? Fresh(steps[i].text) : before[i]);
    }
}

TEST_F(SearchSessionTest, AScopedSessionSearchesOneCategorysUnitsOnly) {
    SearchSession session(db, length->id);
    EXPECT_EQ(Lines(session.Find("m", nullptr)), Lines(SearchCategory(*length, "m", nullptr)));
    ASSERT_FALSE(session.Hits().empty());
    for (const std::string& line : Lines(session.Hits())) {
        EXPECT_EQ(line.rfind("Length -> ", 0), 0u) << line;
    }
    EXPECT_TRUE(session.Find("Len", nullptr).empty()) << "the category's own name is not tested";
    SearchSession missing(db, 7);
    EXPECT_TRUE(missing.Find("", nullptr).empty());
}

// A hit left out for want of memory: the next keystroke must not narrow a list
// with a gap, or the hit would stay lost while the user types on.
TEST_F(SearchSessionTest, AfterAHitCouldNotBeStoredTheNextTextSearchesAgain) {
    SearchSession session(db, -1);
    CountingMessages messages;
    failing_allocation::FailNextAllocation();
    const size_t withGap = session.Find("e", &messages).size();
    failing_allocation::Disarm();
    ASSERT_EQ(messages.count, 1);
    ASSERT_LT(withGap, Fresh("e").size());

    EXPECT_EQ(Lines(session.Find("me", &messages)), Fresh("me"));
    EXPECT_EQ(messages.count, 1);
}

}  // namespace
