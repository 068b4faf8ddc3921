// The search walk, its lines and count line, the choice a hit names, and
// `qvx search` over a database file.

#include "convert/search_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert_test_support.h"
#include "store/qvx_file.h"
#include "tests/native/qvx_run.h"
#include "tests/native/store_test_support.h"

using namespace quillon;

namespace {

using convert_test::DatabaseBuilder;

// Length (metre with kilo and centi, inch), Lengthy (ell), Mass (gram with
// kilo), Speed (compound: metre per second), and a second "Length" with foot.
struct Fixture {
    // Builds names that overlap on purpose: "kilo" as a variant in two categories, "Length" as a
    // prefix of "Lengthy", one compound category, and a second category also named "Length".
    Fixture() {
        CategoryNode& length = b.Category("Length");
        UnitNode& metre = b.Unit(length, "metre", 1.0, "metre", "", 1);
        b.Variant(metre, "kilo", 1000.0, "metre", "");
        b.Variant(metre, "centi", 0.01, "metre", "");
        b.Unit(length, "inch", 0.0254, "metre");
        CategoryNode& lengthy = b.Category("Lengthy");
        b.Unit(lengthy, "ell", 1.0, "ell", "", 1);
        CategoryNode& mass = b.Category("Mass");
        UnitNode& gram = b.Unit(mass, "gram", 1.0, "gram", "", 1);
        b.Variant(gram, "kilo", 1000.0, "gram", "");
        // The 0 makes Speed the compound category; Combined adds its one unit, joining Length and
        // Time.
        CategoryNode& speed = b.Category("Speed", 0);
        b.Combined(speed, "metre/second", "Length", "Time", 1);
        // The duplicate "Length" comes last, so the choice test can show that the first category
        // of a name wins.
        CategoryNode& again = b.Category("Length");
        b.Unit(again, "foot", 1.0, "foot", "", 1);
    }
    DatabaseBuilder b;
};

// Turns hits into display lines so whole results compare as string vectors.
std::vector<std::string> Lines(const std::vector<SearchHit>& hits) {
    std::vector<std::string> lines;
    for (const SearchHit& hit : hits) lines.push_back(FormatSearchHit(hit));
    return lines;
}

// Empty text matches every name, so the result is the full walk: each category, then its units,
// each unit followed by its variants, in stored order. The count is 5 categories + 6 units + 3
// variants = 14.
TEST(SearchList, EmptyTextListsTheWholeDatabaseInWalkOrder) {
    Fixture f;
    const std::vector<SearchHit> hits = SearchDatabase(f.b.db, "", nullptr);
    const std::vector<std::string> expected{"Length",
                                            "Length -> metre",
                                            "Length -> metre -> kilo",
                                            "Length -> metre -> centi",
                                            "Length -> inch",
                                            "Lengthy",
                                            "Lengthy -> ell",
                                            "Mass",
                                            "Mass -> gram",
                                            "Mass -> gram -> kilo",
                                            "Speed",
                                            "Speed -> metre/second",
                                            "Length",
                                            "Length -> foot"};
    EXPECT_EQ(Lines(hits), expected);
    // Categories, units and variants: 5 + 7 + 3.
    EXPECT_EQ(FoundCountLine(hits.size()), "Found: 14 items");
}

// The search window searches into one list on every keystroke.
TEST(SearchList, SearchingIntoAKeptListReplacesWhatItHeld) {
    Fixture f;
    // The overloads that take a list are called on a full list to show they replace its hits
    // rather than append to them.
    std::vector<SearchHit> hits = SearchDatabase(f.b.db, "", nullptr);
    SearchDatabase(f.b.db, "kilo", nullptr, hits);
    EXPECT_EQ(Lines(hits), Lines(SearchDatabase(f.b.db, "kilo", nullptr)));
    // FindCategory with 0 returns the first "Length" category.
    SearchCategory(*FindCategory(f.b.db, 0), "e", nullptr, hits);
    EXPECT_EQ(Lines(hits), Lines(SearchCategory(*FindCategory(f.b.db, 0), "e", nullptr)));
    SearchDatabase(f.b.db, "nothing", nullptr, hits);
    EXPECT_TRUE(hits.empty());

    // AppendSearchHit adds to an existing string; the second hit has no category name, so like
    // FormatSearchHit it adds nothing.
    std::string line = "kept: ";
    AppendSearchHit(SearchHit{"Length", "metre", "kilo"}, line);
    AppendSearchHit(SearchHit{"", "metre", ""}, line);
    EXPECT_EQ(line, "kept: Length -> metre -> kilo");
}

// Each node is tested on its own name only, while its line still shows the full path. Tracing "e":
// Length, metre, centi, Lengthy, ell, Speed, metre/second and the second Length match; kilo, inch,
// Mass, gram and foot do not.
TEST(SearchList, MatchesAreCaseSensitiveSubstringsAtEveryLevel) {
    Fixture f;
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // A category line comes before its matching units; a unit match does
        // not stop its variants from being tested.
        {"Length", {"Length", "Lengthy", "Length"}},
        {"met", {"Length -> metre", "Speed -> metre/second"}},
        {"e",
         {"Length", "Length -> metre", "Length -> metre -> centi", "Lengthy", "Lengthy -> ell",
          "Speed", "Speed -> metre/second", "Length"}},
        {"ilo", {"Length -> metre -> kilo", "Mass -> gram -> kilo"}},
        {"LENGTH", {}},
        {"Kilo", {}},
        {"gth", {"Length", "Lengthy", "Length"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Lines(SearchDatabase(f.b.db, c.text, nullptr)), c.lines);
    }
}

// The search window narrows the hits of the text before when a keystroke
// makes a text that contains it; that must find what a new search finds, also
// for names that are empty or differ from their owners' names.
TEST(SearchList, NarrowingTheHitsOfAShorterTextFindsWhatASearchFinds) {
    // Adds a unit with an empty name, carrying an empty-named variant and "deci", and relabels
    // that unit's category name "Lengths", so narrowing must judge the same names a fresh search
    // does.
    Fixture f;
    CategoryNode& length = *f.b.db.categories[0];
    UnitNode& nameless = f.b.Unit(length, "", 1.0, "metre");
    f.b.Variant(nameless, "", 1.0, "metre", "");
    f.b.Variant(nameless, "deci", 0.1, "metre", "");
    nameless.categoryName = "Lengths";
    struct Case {
        const char* before;
        const char* text;
    };
    const Case cases[] = {
        {"", ""},        {"", "e"},         {"e", "et"},     {"et", "met"},  {"", "kilo"},
        {"ilo", "kilo"}, {"Len", "Length"}, {"", "Lengths"}, {"e", "ecent"}, {"de", "deci"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " -> " + c.text);
        std::vector<SearchHit> hits = SearchDatabase(f.b.db, c.before, nullptr);
        // Filters the existing hits in place by the longer text.
        NarrowSearchHits(c.text, hits);
        EXPECT_EQ(Lines(hits), Lines(SearchDatabase(f.b.db, c.text, nullptr)));
        // The same check on a one-category search, whose hits contain no category line.
        hits = SearchCategory(length, c.before, nullptr);
        NarrowSearchHits(c.text, hits);
        EXPECT_EQ(Lines(hits), Lines(SearchCategory(length, c.text, nullptr)));
    }
}

// SearchCategory walks only units and variants, so the category's own name matches nothing, yet
// every line still begins with it.
TEST(SearchList, OneCategoryIsSearchedWithoutItsOwnName) {
    Fixture f;
    const CategoryNode& length = *f.b.db.categories[0];
    EXPECT_EQ(Lines(SearchCategory(length, "", nullptr)),
              (std::vector<std::string>{"Length -> metre", "Length -> metre -> kilo",
                                        "Length -> metre -> centi", "Length -> inch"}));
    EXPECT_TRUE(SearchCategory(length, "Length", nullptr).empty());
    // "i" hits kilo, centi and inch but not metre.
    EXPECT_EQ(Lines(SearchCategory(length, "i", nullptr)),
              (std::vector<std::string>{"Length -> metre -> kilo", "Length -> metre -> centi",
                                        "Length -> inch"}));
}

TEST(SearchList, HitsRecordTheNamesTheirNodesCarry) {
    // A unit records its own category name, a variant its category and unit
    // names, even where they differ from the owners' names.
    DatabaseBuilder b;
    // The builder fills owner names from the parents; the test then overwrites them.
    CategoryNode& category = b.Category("Area");
    UnitNode& unit = b.Unit(category, "acre", 1.0, "acre");
    VariantNode& variant = b.Variant(unit, "square", 1.0, "acre", "");
    unit.categoryName = "Old area";
    variant.unitName = "old acre";
    variant.categoryName = "";
    // "a" matches category Area, unit acre and variant square, giving 3 hits whose lines use the
    // names stored in each node.
    const std::vector<SearchHit> hits = SearchDatabase(b.db, "a", nullptr);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(FormatSearchHit(hits[1]), "Old area -> acre");
    EXPECT_EQ(hits[2].unitName, "old acre");
    // No category name: counted, but no line.
    EXPECT_EQ(FormatSearchHit(hits[2]), "");
}

// Names of 49 characters plus separators come out whole.
TEST(SearchList, LinesAreNeverCut) {
    const std::string name49(49, 'x');
    const SearchHit hit{name49, name49 + "u", name49 + "v"};
    EXPECT_EQ(FormatSearchHit(hit), name49 + " -> " + name49 + "u -> " + name49 + "v");
}

// Zero gets its own wording instead of "0 items".
TEST(SearchList, CountLineSingularAndPlural) {
    EXPECT_EQ(FoundCountLine(0), "Found no items");
    EXPECT_EQ(FoundCountLine(1), "Found: 1 item");
    EXPECT_EQ(FoundCountLine(2), "Found: 2 items");
    EXPECT_EQ(FoundCountLine(100000), "Found: 100000 items");
}

// ChooseSearchHit maps hit names back to positions, taking the first match at each level; -1 marks
// a level that was not found, and every level below it stays -1.
TEST(SearchList, AChosenHitNamesTheFirstNodesOfItsNames) {
    Fixture f;
    struct Case {
        SearchHit hit;
        int32_t category, unit, variant;
    };
    const Case cases[] = {
        {{"Length", "", ""}, 0, -1, -1},           // a category hit
        {{"Length", "inch", ""}, 0, 1, -1},        // a unit hit
        {{"Mass", "gram", "kilo"}, 2, 0, 0},       // a variant hit
        {{"Length", "foot", ""}, 0, -1, -1},       // the first "Length" wins
        {{"Gone", "metre", "kilo"}, -1, -1, -1},   // no such category any more
        {{"Length", "metre", "milli"}, 0, 0, -1},  // no such variant any more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hit.categoryName + "/" + c.hit.unitName + "/" + c.hit.variantName);
        const SearchChoice choice = ChooseSearchHit(f.b.db, c.hit);
        EXPECT_EQ(choice.category, c.category);
        EXPECT_EQ(choice.unit, c.unit);
        EXPECT_EQ(choice.variant, c.variant);
    }
}

// --- qvx search ---------------------------------------------------------

using qvx_test::QvxRun;
using qvx_test::RunQvx;

// qvx search prints each hit line and then the count line; the fixture gains a category and a unit
// whose names hold Windows-1252 bytes.
TEST(QvxSearch, PrintsTheLinesThenTheCountLine) {
    store_test::ScratchFolder folder;
    Fixture f;
    // Split literals keep the hex escape from swallowing the hex-digit "C" that follows it.
    CategoryNode& temperature = f.b.Category("Temp\xE9rature");
    f.b.Unit(temperature,
             "\xB0"
             "C",
             1.0,
             "\xB0"
             "C",
             "", 1);
    const std::string file = folder.File("units.qvx");
    ASSERT_EQ(WriteDatabase(f.b.db, file), 1);

    QvxRun run = RunQvx(folder, {"search", file, "ilo"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Length -> metre -> kilo\nMass -> gram -> kilo\nFound: 2 items\n");

    // UTF-8 on the command line and in the output, Windows-1252 in the file.
    run = RunQvx(folder, {"search", file, "\xC3\xA9"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Temp\xC3\xA9rature\nFound: 1 item\n");
    // Matching inside the unit name yields the category-to-unit line with both names printed as
    // UTF-8.
    run = RunQvx(folder, {"search", file, "\xC2\xB0"});
    EXPECT_EQ(run.out,
              "Temp\xC3\xA9rature -> \xC2\xB0"
              "C\nFound: 1 item\n");

    run = RunQvx(folder, {"search", file, "zzz"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Found no items\n");

    run = RunQvx(folder, {"search", file, ""});
    EXPECT_EQ(run.status, 0);
    // Empty text lists everything: the fixture's 14 names plus the added category and unit make
    // 16.
    EXPECT_NE(run.out.find("\nFound: 16 items\n"), std::string::npos) << run.out;
}

// A missing text, an extra argument, a file that is not a database, a missing file and text with
// no Windows-1252 form each exit with 2, print nothing on stdout and prefix the message with "qvx
// search: ".
TEST(QvxSearch, RefusesBadArgumentsAndFilesWithExitTwo) {
    store_test::ScratchFolder folder;
    const std::string notDatabase = folder.File("note.txt");
    store_test::WriteBytes(notDatabase, "hello");
    Fixture f;
    const std::string file = folder.File("units.qvx");
    ASSERT_EQ(WriteDatabase(f.b.db, file), 1);

    const std::vector<std::vector<std::string>> runs = {
        {"search", file},
        {"search", file, "a", "b"},
        {"search", notDatabase, "a"},
        {"search", folder.File("missing.qvx"), "a"},
        {"search", file, "\xE4\xB8\xAD"},  // no Windows-1252 form
    };
    for (const auto& args : runs) {
        const QvxRun run = RunQvx(folder, args);
        // The last argument identifies which case failed.
        EXPECT_EQ(run.status, 2) << args.back();
        EXPECT_TRUE(run.out.empty()) << args.back();
        EXPECT_NE(run.err.find("qvx search: "), std::string::npos) << run.err;
    }
}

}  // namespace
