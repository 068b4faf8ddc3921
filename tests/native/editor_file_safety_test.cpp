// The unit editors and a file that another program reads, holds or writes:
// an editor that could not read its file writes nothing to it, a file changed
// behind the program's back is overwritten only when the user says so, Exit
// writes nothing when nothing changed, and a read-only file stays as it is.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "store/file_messages.h"
#include "tests/native/editor_test_support.h"

using namespace quillon;

namespace {

using editor_test::EditorFixture;
using store_test::ReadBytes;
using store_test::WriteBytes;

class EditorFileSafetyTest : public EditorFixture {
   protected:
    // What a second copy of the program does meanwhile: reads the file, adds
    // a unit to Time and writes it back.
    void AnotherProgramAddsAUnit(const std::string& name) {
        UnitDatabase other;
        ASSERT_EQ(ReadDatabase(other, path), 1);
        editor_test::AddUnit(other, *other.categories[1], name);
        ASSERT_EQ(WriteDatabase(other, path), 1);
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& shown : messages.shown) texts.push_back(shown.text);
        return texts;
    }
};

// The file was cut short by another program just before the editor opened (a
// sync client halfway through, a damaged disk): the editor used to open empty
// and Exit then wrote that empty database over it.
TEST_F(EditorFileSafetyTest, AnEditorThatCouldNotReadItsFileNeverWritesIt) {
    for (const EditorRules* rules : {&kUnitEditorRules, &kCompoundEditorRules}) {
        SCOPED_TRACE(rules->editedKind);
        messages.shown.clear();
        Open(*rules, 0);
        std::string cut = ReadBytes(path);
        cut.resize(cut.size() / 2);
        WriteBytes(path, cut);
        messages.shown.clear();
        // The main window still holds what it read before.
        model = std::make_unique<UnitEditorModel>(db, state, messages, *rules);
        model->Open(rules->editedKind == 1 ? 1 : 2);

        ReadResult damaged;
        damaged.failure = ReadFailure::kDamaged;
        const std::string notice =
            quillon::Windows1252FromWide(editor_message::ReadFailedNotice(path, damaged));
        EXPECT_EQ(Texts(), std::vector<std::string>{notice});
        EXPECT_EQ(notice.find("The database file \"" + path +
                              "\" could not be read: the file is "
                              "damaged."),
                  0u);
        // What the program had is shown, not an empty database.
        EXPECT_EQ(View().category.items, editor_test::kFixtureCategories);

        TypeUnit("hour");
        model->AddModify();
        model->Exit();
        const std::string refused =
            quillon::Windows1252FromWide(editor_message::WriteRefusedUnread(path));
        EXPECT_EQ(Texts(), (std::vector<std::string>{notice, refused, refused}));
        EXPECT_EQ(ReadBytes(path), cut);
        // The change stays in memory for Save As; the main window keeps it.
        EXPECT_TRUE(model->HasUnwrittenChanges());
    }
}

TEST_F(EditorFileSafetyTest, ExitWritesNothingWhenNothingChangedSinceTheEditorOpened) {
    Open(kUnitEditorRules, 1);
    AnotherProgramAddsAUnit("hour");
    const std::string theirs = ReadBytes(path);

    model->Exit();

    EXPECT_EQ(ReadBytes(path), theirs);
    EXPECT_TRUE(messages.asked.empty());
    EXPECT_TRUE(messages.shown.empty());
    // The editor left the store as the file now stands.
    EXPECT_EQ(UnitNames(db, 1), (std::vector<std::string>{"second", "minute", "hour"}));
}

TEST_F(EditorFileSafetyTest, AFileChangedBehindTheProgramsBackIsOverwrittenOnlyOnYes) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        messages.asked.clear();
        Open(kUnitEditorRules, 1);
        AnotherProgramAddsAUnit("hour");
        const std::string theirs = ReadBytes(path);
        messages.answerYes = yes;

        TypeUnit("day");
        model->AddModify();

        ASSERT_EQ(messages.asked.size(), 1u);
        EXPECT_EQ(messages.asked[0].text,
                  quillon::Windows1252FromWide(editor_message::FileChangedQuestion(path)));
        EXPECT_EQ(messages.asked[0].caption, kAppName);
        EXPECT_TRUE(messages.shown.empty());
        if (!yes) {
            EXPECT_EQ(ReadBytes(path), theirs);
            EXPECT_TRUE(model->HasUnwrittenChanges());
            // Exit asks once more; No again leaves their file and keeps ours in memory.
            model->Exit();
            EXPECT_EQ(messages.asked.size(), 2u);
            EXPECT_EQ(ReadBytes(path), theirs);
            EXPECT_EQ(UnitNames(db, 1), (std::vector<std::string>{"second", "minute", "day"}));
            continue;
        }
        EXPECT_EQ(UnitNames(*ReadBack(), 1), (std::vector<std::string>{"second", "minute", "day"}));
        EXPECT_FALSE(model->HasUnwrittenChanges());
        // Once written, the file is the program's own again: no more questions.
        TypeUnit("week");
        model->AddModify();
        model->Exit();
        EXPECT_EQ(messages.asked.size(), 1u);
        EXPECT_EQ(UnitNames(*ReadBack(), 1),
                  (std::vector<std::string>{"second", "minute", "day", "week"}));
    }
}

TEST_F(EditorFileSafetyTest, AReadOnlyFileIsNamedOnceAndKeptAsItWas) {
    Open(kUnitEditorRules, 1);
    const std::string before = ReadBytes(path);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);

    TypeUnit("hour");
    model->AddModify();

    EXPECT_EQ(Texts(), std::vector<std::string>{
                           quillon::Windows1252FromWide(file_message::ReadOnlyFile(path))});
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_TRUE(model->HasUnwrittenChanges());
    model->Exit();
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(UnitNames(db, 1), (std::vector<std::string>{"second", "minute", "hour"}));
}

}  // namespace
