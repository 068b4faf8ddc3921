// The compound unit editor's logic (dialog 162): what it does besides the unit
// editor's, over a small database file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/native/editor_test_support.h"

using namespace quillon;

namespace {

using editor_test::EditorFixture;
using editor_test::kFixtureCategories;

// Each test opens the editor with kCompoundEditorRules on one category position of the fixture's
// database file and then reads the file back to check what was written.
class CompoundEditorTest : public EditorFixture {
   protected:
    // The category argument is passed to Open unchanged; -1 is used below for the test where
    // inserting a category fails.
    void OpenOn(int category) { Open(kCompoundEditorRules, category); }
};

// Category 0 is basic: every list except the category box stays empty and disabled, and every tick
// box stays off.
TEST_F(CompoundEditorTest, ABasicCategoryLeavesOnlyTheCategoryBox) {
    OpenOn(0);
    const EditorView& view = View();
    for (const ComboState* list : {&view.unit, &view.prefix, &view.refUnit, &view.refPrefix,
                                   &view.firstCategory, &view.secondCategory}) {
        EXPECT_TRUE(list->items.empty());
        EXPECT_FALSE(list->enabled);
    }
    EXPECT_FALSE(view.valueEnabled);
    EXPECT_FALSE(view.unitDefaultEnabled || view.prefixDefaultEnabled || view.combinedEnabled);
    EXPECT_FALSE(view.unitDefault || view.prefixDefault || view.combined);
    EXPECT_FALSE(view.definitionEnabled);
    EXPECT_EQ(view.definition, "");
    EXPECT_EQ(view.label, "");
    EXPECT_FALSE(view.deleteUnitEnabled || view.deletePrefixEnabled);
    EXPECT_TRUE(view.category.enabled);
}

// Category 2, Speed, opens on its first unit m/s, which is combined from Length and Time and is
// the unit default.
TEST_F(CompoundEditorTest, OpensOnACompoundCategoryShowingItsCombinedDefaultUnit) {
    OpenOn(2);
    const EditorView& view = View();
    EXPECT_EQ(view.unit.items, (std::vector<std::string>{"m/s", "knot", "km/h"}));
    EXPECT_EQ(view.unit.selection, 0);
    EXPECT_TRUE(view.combined);
    EXPECT_EQ(view.firstCategory.items, kFixtureCategories);
    EXPECT_EQ(view.firstCategory.text, "Length");
    EXPECT_EQ(view.secondCategory.text, "Time");
    EXPECT_TRUE(view.firstCategory.enabled && view.secondCategory.enabled);
    EXPECT_TRUE(view.unitDefault);
    EXPECT_EQ(view.label, "Speed");
    EXPECT_TRUE(view.valueEnabled);

    // A plain unit unticks the box and empties the lists.
    ChooseUnit(1);
    // Choosing knot, a plain unit, unticks combined, disables the component lists and shows its
    // factor against m/s.
    EXPECT_FALSE(View().combined);
    EXPECT_TRUE(View().firstCategory.items.empty());
    EXPECT_FALSE(View().firstCategory.enabled);
    EXPECT_EQ(View().valueText, "0.514444");
    EXPECT_EQ(View().refUnit.text, "m/s");
}

// A second "Time" category is added after the four fixture ones. The list then has five entries,
// and the selection is position 4, the later duplicate, not position 1.
TEST_F(CompoundEditorTest, ACategoryNameThatRepeatsCountsWhereItLastStands) {
    Open(kCompoundEditorRules, 2,
         [](UnitDatabase& db) { editor_test::AddCategory(db, "Time", true, ""); });
    EXPECT_EQ(View().secondCategory.items.size(), 5u);
    EXPECT_EQ(View().secondCategory.selection, 4);
}

// Adds a fourth Speed unit, "odd", combined from Length and a category name that does not exist.
TEST_F(CompoundEditorTest, MissingComponentCategories) {
    Open(kCompoundEditorRules, 2, [](UnitDatabase& db) {
        editor_test::MakeCombined(
            editor_test::AddUnit(db, *FindCategory(db, 2), "odd", {1.0, "", "", false, ""}),
            "Length", "Nowhere");
    });
    // A unit: position 0 is selected in both lists as they stand.
    ChooseUnit(3);
    // For a unit whose component categories are missing, both lists stay enabled with position 0
    // selected rather than being emptied.
    EXPECT_TRUE(View().combined);
    EXPECT_EQ(View().firstCategory.selection, 0);
    EXPECT_EQ(View().secondCategory.selection, 0);
    // A variant: both lists are emptied and disabled.
    ChooseUnit(2);
    // Choosing the first variant of the third Speed unit, whose stored second category is
    // "Nowhere", empties and disables both lists.
    ChoosePrefix(0);
    EXPECT_TRUE(View().firstCategory.items.empty());
    EXPECT_FALSE(View().firstCategory.enabled);
    EXPECT_TRUE(View().secondCategory.items.empty());
    EXPECT_FALSE(View().secondCategory.enabled);
    // Nothing is repaired.
    auto file = ReadBack();
    // The name that matches no category is still stored unchanged, so showing it wrote no
    // substitute.
    EXPECT_EQ(FindCategory(*file, 2)->units[2]->variants[0]->secondCategoryName, "Nowhere");
}

// Category 3 starts with the box unticked. Ticking fills the lists, and unticking empties them.
TEST_F(CompoundEditorTest, TickingTheBoxAgainListsEachCategoryOnce) {
    OpenOn(3);
    EXPECT_FALSE(View().combined);
    TickCombined(true);
    EXPECT_EQ(View().firstCategory.items, kFixtureCategories);
    EXPECT_TRUE(View().addModifyEnabled);
    TickCombined(false);
    EXPECT_TRUE(View().secondCategory.items.empty());
    TickCombined(true);
    // A tick while the box is already ticked must not append the categories a second time, as the
    // next two checks show.
    TickCombined(true);
    EXPECT_EQ(View().firstCategory.items, kFixtureCategories);
    EXPECT_EQ(View().secondCategory.items, kFixtureCategories);
}

// Two adds on Speed: mph, combined from Length and Time, and a plain unit. Both are appended after
// the three existing units, at positions 3 and 4.
TEST_F(CompoundEditorTest, AddModifyStoresACombinedOrAPlainDefinition) {
    OpenOn(2);
    TypeUnit("mph");
    TickCombined(true);
    ChooseFirstCategory(0);
    ChooseSecondCategory(1);
    model->AddModify();
    EXPECT_TRUE(View().combined);

    TypeUnit("furlong per fortnight");
    TickCombined(false);
    model->AddModify();
    EXPECT_FALSE(View().combined);

    auto file = ReadBack();
    const CategoryNode& speed = *FindCategory(*file, 2);
    ASSERT_EQ(speed.unitCount(), 5);
    const UnitNode& mph = *speed.units[3];
    EXPECT_EQ(mph.name, "mph");
    EXPECT_EQ(mph.isPlain, 0);
    EXPECT_EQ(mph.firstCategoryName, "Length");
    EXPECT_EQ(mph.secondCategoryName, "Time");
    const UnitNode& furlongs = *speed.units[4];
    EXPECT_EQ(furlongs.isPlain, 1);
    EXPECT_EQ(furlongs.firstCategoryName, "");
    EXPECT_EQ(furlongs.secondCategoryName, "");
    // Storing units does not turn Speed back into a basic category.
    EXPECT_EQ(speed.isBasic, 0);
}

// A new name creates Acceleration without asking. Naming the existing simple category Time asks
// once whether to make it compound.
TEST_F(CompoundEditorTest, AddModifyTurnsCategoriesCompound) {
    OpenOn(0);
    TypeCategory("Acceleration");
    model->AddModify();
    EXPECT_TRUE(messages.asked.empty());
    TypeCategory("Time");
    model->AddModify();
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(messages.asked[0].text,
              "\"Time\" is a simple category. Do you want to make it a compound category?");
    auto file = ReadBack();
    // Acceleration is appended as the fifth category, so it takes id 4.
    ASSERT_EQ(file->categoryCount(), 5);
    EXPECT_EQ(FindCategory(*file, 4)->name, "Acceleration");
    EXPECT_EQ(FindCategory(*file, 4)->isBasic, 0);
    EXPECT_EQ(FindCategory(*file, 1)->isBasic, 0);
    // Turned compound, the category now opens the unit level in this editor.
    ChooseCategory(1);
    // After the change, choosing Time opens the unit level with its existing units.
    EXPECT_TRUE(View().unit.enabled);
    EXPECT_EQ(View().unit.items, (std::vector<std::string>{"second", "minute"}));
}

// Naming a simple category after a unit was shown: No leaves the file as it
// was; Yes makes the category compound and still touches none of its units.
TEST_F(CompoundEditorTest, NamingASimpleCategoryChangesItOnlyWhenTheUserSaysSo) {
    // Runs once with No and once with Yes, clearing the recorded questions and reopening on Speed
    // each time.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        messages.asked.clear();
        messages.answerYes = yes;
        OpenOn(2);
        ChooseUnit(1);
        // The file bytes are saved first, so a No answer can be checked to write nothing at all.
        const std::string before = FileBytes();
        TypeCategory("Time");
        model->AddModify();
        EXPECT_EQ(messages.asked.size(), 1u);
        if (!yes) {
            EXPECT_EQ(FileBytes(), before);
            continue;
        }
        // With Yes, Time becomes compound while its units keep their factors and references:
        // second is the base, and minute is 60 seconds.
        auto file = ReadBack();
        const CategoryNode& time = *FindCategory(*file, 1);
        EXPECT_EQ(time.isBasic, 0);
        const UnitNode& second = *time.units[0];
        EXPECT_EQ(second.factor, 1.0);
        EXPECT_EQ(second.refUnitName, "");
        EXPECT_EQ(second.isPlain, 1);
        EXPECT_EQ(time.units[1]->factor, 60.0);
        EXPECT_EQ(time.units[1]->refUnitName, "second");
    }
}

// Exit writes nothing here, except changes an earlier write could not store.
TEST_F(CompoundEditorTest, ExitRetriesAWriteThatFailed) {
    // The new path lies in a folder that does not exist yet, so the AddModify write fails and
    // shows exactly one message.
    OpenOn(2);
    const std::string later = folder.File("later");
    db.currentPath = later + "/units.qvx";
    TypeUnit("mph");
    model->AddModify();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              quillon::Windows1252FromWide(editor_message::WriteFailed(*db.currentPath)));
    // Once the folder exists, Exit's retry succeeds without another message and leaves no
    // unwritten changes.
    std::filesystem::create_directory(later);
    model->Exit();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_FALSE(model->HasUnwrittenChanges());
    UnitDatabase written;
    ASSERT_EQ(ReadDatabase(written, db.currentPath), 1);
    EXPECT_EQ(UnitNames(written, 2).back(), "mph");
}

// Speed's unit knot, at position 1, is chosen last, so the inserted mph lands at position 1 and
// pushes knot and km/h down.
TEST_F(CompoundEditorTest, InsertAddsToWhateverCategoryAndWritesTheCombinedDefinition) {
    OpenOn(2);
    ChooseUnit(1);
    TickCombined(true);
    // Typed before the lists are chosen: the new unit still goes before the
    // unit chosen last.
    TypeUnit("mph");
    ChooseFirstCategory(0);
    ChooseSecondCategory(1);
    model->Insert();
    EXPECT_TRUE(messages.shown.empty());
    auto file = ReadBack();
    EXPECT_EQ(UnitNames(*file, 2), (std::vector<std::string>{"m/s", "mph", "knot", "km/h"}));
    const UnitNode& mph = *FindCategory(*file, 2)->units[1];
    EXPECT_EQ(mph.isPlain, 0);
    EXPECT_EQ(mph.secondCategoryName, "Time");
}

TEST_F(CompoundEditorTest, AnInsertThatCannotCreateTheCategoryIsReported) {
    // The editor opens with no category chosen; Insert must report that the node could not be
    // created, with the app name as caption.
    OpenOn(-1);
    TypeCategory("Flow");
    const std::string before = FileBytes();
    model->Insert();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "An error occured while creating item node");
    EXPECT_EQ(messages.shown[0].caption, kAppName);
    EXPECT_EQ(FileBytes(), before);
    // Neither the file nor the in-memory database gained a category.
    EXPECT_EQ(db.categoryCount(), 4);
}

// After a successful write, a later in-memory rename is not written by Exit; the file keeps
// exactly the bytes of the earlier write.
TEST_F(CompoundEditorTest, ExitWritesNothing) {
    OpenOn(2);
    TypeUnit("mph");
    model->AddModify();
    const std::string written = FileBytes();
    FindCategory(db, 2)->name = "not to be written";
    model->Exit();
    EXPECT_EQ(FileBytes(), written);
    EXPECT_EQ(UnitNames(*ReadBack(), 2).back(), "mph");
}

// Deleting Speed at position 2 renumbers the list, so Rate, formerly id 3, now has id 2.
TEST_F(CompoundEditorTest, DeleteCategoryDeletesTheSelectedOne) {
    OpenOn(2);
    model->DeleteSelectedCategory();
    auto file = ReadBack();
    EXPECT_EQ(file->categoryCount(), 3);
    EXPECT_EQ(FindCategory(*file, 2)->name, "Rate");
    // Position 0 is now chosen: a basic category, so only the category box is left.
    EXPECT_EQ(View().category.text, "Length");
    EXPECT_FALSE(View().unit.enabled);
}

}  // namespace
