// The unit editor's logic (dialog 149) over a small database file: what each
// user action shows and what ends up in the file.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "convert/shown_text.h"
#include "tests/native/editor_test_support.h"

using namespace quillon;

namespace {

using editor_test::EditorFixture;
using editor_test::kFixtureCategories;

// The exact text expected whenever a write to data.qvx is refused. It is compared whole, so any
// change in wording fails the factory-file test.
const std::string kReadOnlyText =
    "data.qvx is a read only file and could not be modified. Please save data under other "
    "filename which could be freely modified.";

class UnitEditorTest : public EditorFixture {
   protected:
    // Opens the editor with the unit editor's rules on the given category index. -1 opens it with
    // no category selected.
    void OpenOn(int category) { Open(kUnitEditorRules, category); }
};

// Opening on Length selects metre and its default variant kilo, so the value box shows kilo's
// relation to metre. The reference prefix starts unselected, and the definition starts at the
// category level.
TEST_F(UnitEditorTest, OpensOnTheHandedCategoryWithItsDefaultsShown) {
    OpenOn(0);
    const EditorView& view = View();
    EXPECT_EQ(view.category.items, kFixtureCategories);
    EXPECT_EQ(view.category.text, "Length");
    EXPECT_EQ(view.unit.items, (std::vector<std::string>{"metre", "inch", "foot"}));
    EXPECT_EQ(view.unit.selection, 0);
    EXPECT_EQ(view.prefix.items, (std::vector<std::string>{"kilo", "centi"}));
    EXPECT_EQ(view.prefix.text, "kilo");
    // The relation shown is the default variant's: 1 kilo = 1000 metre.
    EXPECT_EQ(view.valueText, "1000");
    EXPECT_EQ(view.refUnit.text, "metre");
    EXPECT_EQ(view.refPrefix.items, (std::vector<std::string>{"kilo", "centi"}));
    EXPECT_EQ(view.refPrefix.selection, -1);
    EXPECT_EQ(view.label, "Length");
    EXPECT_EQ(view.definition, "Distances");
    EXPECT_TRUE(view.unitDefault);
    EXPECT_TRUE(view.prefixDefault);
    EXPECT_TRUE(view.addModifyEnabled);
    EXPECT_FALSE(view.insertEnabled);
    EXPECT_EQ(state.target, DefinitionTarget::Category);
    EXPECT_EQ(state.saved.category, 0);
    EXPECT_EQ(state.saved.unit, 0);
    EXPECT_EQ(state.saved.prefix, 0);
}

// Category 2 is compound, so every list below the category box is emptied and disabled, and the
// value, delete, default and definition controls are off. Only the category name stays editable.
TEST_F(UnitEditorTest, ACompoundCategoryLeavesOnlyTheCategoryBox) {
    OpenOn(2);
    const EditorView& view = View();
    for (const ComboState* list : {&view.unit, &view.prefix, &view.refUnit, &view.refPrefix}) {
        EXPECT_TRUE(list->items.empty());
        EXPECT_FALSE(list->enabled);
    }
    EXPECT_FALSE(view.valueEnabled);
    EXPECT_FALSE(view.deleteUnitEnabled);
    EXPECT_FALSE(view.deletePrefixEnabled);
    EXPECT_FALSE(view.unitDefault || view.unitDefaultEnabled);
    EXPECT_FALSE(view.prefixDefault || view.prefixDefaultEnabled);
    EXPECT_FALSE(view.definitionEnabled);
    EXPECT_TRUE(view.category.enabled);
}

// With no category chosen, the unit box stays enabled even though it is empty, so a new unit can
// be typed.
TEST_F(UnitEditorTest, WithoutACategoryEverythingCanBeTypedIn) {
    OpenOn(-1);
    EXPECT_EQ(View().category.selection, -1);
    EXPECT_TRUE(View().unit.enabled);
    EXPECT_TRUE(View().unit.items.empty());
}

// Three names that match nothing are stored by one Add/Modify, which creates the category, unit
// and variant together. The category count goes from 4 to 5, with Volume at index 4, and each new
// item is its level's default with id 0.
TEST_F(UnitEditorTest, ANewCategoryUnitAndVariantAtOnceEndUpBasicAndDefault) {
    OpenOn(0);
    TypeCategory("Volume");
    TypeUnit("litre");
    TypePrefix("milli");
    TypeDefinition("a thousandth");
    model->AddModify();

    EXPECT_TRUE(messages.shown.empty());
    auto file = ReadBack();
    ASSERT_EQ(file->categoryCount(), 5);
    const CategoryNode& volume = *FindCategory(*file, 4);
    EXPECT_EQ(volume.name, "Volume");
    EXPECT_EQ(volume.isBasic, 1);
    // The category and unit get no typed definition, and the file keeps an empty definition as one
    // space.
    EXPECT_EQ(volume.definition, " ");
    ASSERT_EQ(volume.unitCount(), 1);
    const UnitNode& litre = *volume.units[0];
    EXPECT_EQ(litre.name, "litre");
    EXPECT_EQ(litre.id, 0);
    EXPECT_EQ(litre.isDefault, 1);
    EXPECT_EQ(litre.categoryName, "Volume");
    EXPECT_EQ(litre.definition, " ");
    ASSERT_EQ(litre.variantCount(), 1);
    const VariantNode& milli = *litre.variants[0];
    EXPECT_EQ(milli.name, "milli");
    EXPECT_EQ(milli.id, 0);
    EXPECT_EQ(milli.isDefault, 1);
    EXPECT_EQ(milli.categoryName, "Volume");
    EXPECT_EQ(milli.unitName, "litre");
    // The definition box belonged to the prefix, the last box focused.
    EXPECT_EQ(milli.definition, "a thousandth");

    const EditorView& view = View();
    EXPECT_EQ(view.category.text, "Volume");
    EXPECT_EQ(view.unit.text, "litre");
    EXPECT_EQ(view.prefix.text, "milli");
    EXPECT_TRUE(view.unitDefault);
    EXPECT_TRUE(view.prefixDefault);
    // After the store, both buttons stay off until some box changes.
    EXPECT_FALSE(view.addModifyEnabled);
    EXPECT_FALSE(view.insertEnabled);
}

TEST_F(UnitEditorTest, AfterAddModifyTheButtonsWaitForAChange) {
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"value typed", [&] { TypeValue("2"); }},
        {"unit default clicked", [&] { TickUnitDefault(true); }},
        {"prefix default clicked", [&] { TickPrefixDefault(false); }},
        {"definition edited", [&] { TypeDefinition("x"); }},
        {"equal-to unit chosen", [&] { ChooseReferenceUnit(1); }},
        {"equal-to prefix chosen", [&] { ChooseReferencePrefix(1); }},
        {"unit typed", [&] { TypeUnit("yard"); }},
    };
    // Each change starts from a fresh open with metre chosen and stored, so Add/Modify begins
    // disabled. Any one of these edits on its own must turn it back on.
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        OpenOn(0);
        ChooseUnit(0);
        model->AddModify();
        EXPECT_FALSE(View().addModifyEnabled);
        EXPECT_FALSE(View().insertEnabled);
        change();
        EXPECT_TRUE(View().addModifyEnabled);
    }
}

TEST_F(UnitEditorTest, AValueOfZeroOrNoNumberKeepsAddModifyDisabled) {
    OpenOn(0);
    const std::vector<std::pair<std::string, bool>> cases{
        {"0", false},   {"0.0", false}, {"-0", false}, {"", false},
        {"abc", false}, {"2.5", true},  {"1e-3", true}};
    // Zero, negative zero, an empty box or text that is not a number keep the button off. "1e-3"
    // shows that the exponent form is accepted.
    for (const auto& [text, enabled] : cases) {
        TypeValue(text);
        EXPECT_EQ(View().addModifyEnabled, enabled) << '"' << text << '"';
    }
}

// Where the point groups thousands (decimal comma), "1.500" typed is refused,
// while the value the box was given ("0.125") reads back as it was written.
TEST_F(UnitEditorTest, WhereThePointGroupsTheBoxReadsBackTheValueItShows) {
    OpenOn(0);
    // The first separator is the decimal comma and the second the grouping point, so "0,125" is
    // read as 0.125.
    model->SetNumberSeparators({',', '.'});
    ChooseUnit(2);
    TypeValue("0,125");
    EXPECT_TRUE(View().addModifyEnabled);
    model->AddModify();
    EXPECT_EQ(FindCategory(*ReadBack(), 0)->units[2]->factor, 0.125);
    ChooseUnit(1);
    // Choosing another unit and then foot again reloads the box from the stored factor. The box
    // then shows "0.125" with a point.
    ChooseUnit(2);
    ASSERT_EQ(View().valueText, "0.125");
    TypeDefinition("an eighth of an inch");
    EXPECT_TRUE(View().addModifyEnabled);
    model->AddModify();
    auto file = ReadBack();
    EXPECT_EQ(FindCategory(*file, 0)->units[2]->factor, 0.125);
    EXPECT_EQ(FindCategory(*file, 0)->units[2]->definition, "an eighth of an inch");
    EXPECT_TRUE(messages.shown.empty());
    // Under these separators, a grouping point, an expression or a trailing space each make the
    // value unreadable. "1.5" is still accepted.
    for (const char* typed : {"1.500", "2*1.000", "0.125 "}) {
        TypeValue(typed);
        EXPECT_FALSE(View().addModifyEnabled) << typed;
    }
    TypeValue("1.5");
    EXPECT_TRUE(View().addModifyEnabled);
}

TEST_F(UnitEditorTest, NamesDifferingOnlyInCaseMakeNewItems) {
    OpenOn(0);
    // Names are matched with exact case, so "Metre" is appended as a fourth unit next to "metre",
    // and "length" as a fifth category.
    TypeUnit("Metre");
    model->AddModify();
    EXPECT_EQ(UnitNames(*ReadBack(), 0),
              (std::vector<std::string>{"metre", "inch", "foot", "Metre"}));

    TypeCategory("length");
    model->AddModify();
    auto file = ReadBack();
    ASSERT_EQ(file->categoryCount(), 5);
    EXPECT_EQ(FindCategory(*file, 4)->name, "length");
}

// A new name longer than a name keeps is refused with a message, never cut;
// one of the limit's length is stored whole.
TEST_F(UnitEditorTest, ANewNameTooLongIsRefusedNotCut) {
    // One more than kCopyNameLimit must be refused. The message states the limit as 40.
    const std::string tooLong(kCopyNameLimit + 1, 'q');
    const std::string longest(kCopyNameLimit, 'q');
    const std::vector<std::pair<std::string, std::function<void()>>> levels{
        {"category", [&, this] { TypeCategory(tooLong); }},
        {"unit", [&, this] { TypeUnit(tooLong); }},
        {"prefix",
         [&, this] {
             ChooseUnit(0);
             TypePrefix(tooLong);
         }},
    };
    // For each level, both Add/Modify and Insert are pressed, so the same refusal is expected
    // twice, and the file's bytes must not change.
    for (const auto& [level, type] : levels) {
        SCOPED_TRACE(level);
        OpenOn(0);
        const std::string before = FileBytes();
        messages.shown.clear();
        type();
        model->AddModify();
        model->Insert();
        const store_test::ShownMessage refusal{editor_message::NameTooLong(tooLong), kAppName};
        EXPECT_EQ(messages.shown, (std::vector<store_test::ShownMessage>{refusal, refusal}));
        EXPECT_NE(refusal.text.find("at most 40 characters"), std::string::npos);
        EXPECT_EQ(FileBytes(), before);
    }

    OpenOn(0);
    // A name of exactly the limit is appended whole as the last unit.
    TypeUnit(longest);
    model->AddModify();
    EXPECT_EQ(UnitNames(*ReadBack(), 0).back(), longest);
}

// A file may hold a longer name than the editor makes: modifying that item
// keeps it as it is and adds no shortened copy.
TEST_F(UnitEditorTest, AnItemWithALongStoredNameIsModifiedInPlace) {
    // 45 characters, more than the 40 a new name may have.
    const std::string stored(45, 'r');
    Open(kUnitEditorRules, 0,
         [&](UnitDatabase& source) { FindCategory(source, 0)->units[2]->name = stored; });
    // The long-named item is chosen from the list and only its value changes. It is updated at its
    // own position, with no refusal and no shortened copy appended.
    ChooseUnit(2);
    TypeValue("3");
    model->AddModify();
    EXPECT_TRUE(messages.shown.empty());
    auto file = ReadBack();
    EXPECT_EQ(UnitNames(*file, 0), (std::vector<std::string>{"metre", "inch", stored}));
    EXPECT_EQ(FindCategory(*file, 0)->units[2]->factor, 3.0);
}

// Insert puts yard before the selected metre. Every unit's id is renumbered to its new position 0
// to 3, and the default flag stays on metre, now at index 1.
TEST_F(UnitEditorTest, InsertingAtTheHeadRenumbersAndLeavesTheDefaultWhereItIs) {
    OpenOn(0);
    ChooseUnit(0);
    TypeUnit("yard");
    EXPECT_TRUE(View().insertEnabled);
    model->Insert();

    const std::vector<std::string> order{"yard", "metre", "inch", "foot"};
    EXPECT_EQ(View().unit.items, order);
    EXPECT_EQ(View().unit.selection, 0);
    EXPECT_FALSE(View().unitDefault);
    auto file = ReadBack();
    const CategoryNode& length = *FindCategory(*file, 0);
    ASSERT_EQ(UnitNames(*file, 0), order);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(length.units[i]->id, i);
    EXPECT_EQ(length.units[0]->isDefault, 0);
    EXPECT_EQ(length.units[1]->isDefault, 1);
    EXPECT_EQ(length.units[0]->categoryName, "Length");
    EXPECT_FALSE(View().addModifyEnabled);
    EXPECT_FALSE(View().insertEnabled);

    // The same one level down: a variant put before metre's first one.
    ChooseUnit(1);
    // With metre now at index 1, choosing its prefix 0 and typing mega inserts before kilo. Kilo
    // keeps the flag, and the ids run to 2.
    ChoosePrefix(0);
    TypePrefix("mega");
    EXPECT_TRUE(View().insertEnabled);
    model->Insert();
    file = ReadBack();
    const UnitNode& metre = *FindCategory(*file, 0)->units[1];
    ASSERT_EQ(metre.variantCount(), 3);
    EXPECT_EQ(metre.variants[0]->name, "mega");
    EXPECT_EQ(metre.variants[0]->isDefault, 0);
    EXPECT_EQ(metre.variants[1]->name, "kilo");
    EXPECT_EQ(metre.variants[1]->isDefault, 1);
    EXPECT_EQ(metre.variants[2]->id, 2);
    EXPECT_EQ(View().prefix.items, (std::vector<std::string>{"mega", "kilo", "centi"}));
}

TEST_F(UnitEditorTest, AnInsertedUnitTakesTheDefaultOnlyWhenAskedOrWhenThereIsNone) {
    struct Case {
        const char* what;
        bool tickBox;
        bool categoryHasDefault;
        bool yardIsDefault;
    };
    const std::vector<Case> cases{{"box ticked", true, true, true},
                                  {"no default in the category", false, false, true},
                                  {"a default and the box unticked", false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets whether metre, the category's only possible default here, carries the
        // flag before yard is inserted ahead of it.
        Open(kUnitEditorRules, 0, [&](UnitDatabase& source) {
            FindCategory(source, 0)->units[0]->isDefault = c.categoryHasDefault;
        });
        ChooseUnit(0);
        TypeUnit("yard");
        if (c.tickBox) TickUnitDefault(true);
        model->Insert();
        auto file = ReadBack();
        const CategoryNode& length = *FindCategory(*file, 0);
        ASSERT_EQ(length.units[0]->name, "yard");
        EXPECT_EQ(length.units[0]->isDefault, c.yardIsDefault);
        // In the ticked case the expectation is 1 && !1 = 0, so ticking moves the flag from metre
        // to yard and at most one unit is default. In the unticked case with a default, the
        // expectation is 1 && !0 = 1, so metre keeps it.
        EXPECT_EQ(length.units[1]->isDefault, c.categoryHasDefault && !c.yardIsDefault);
    }
}

// The relation names the unit and variant chosen in "Equal to", wherever the
// insert puts the new item and whatever positions it moves.
TEST_F(UnitEditorTest, InsertRelatesTheNewItemToTheItemChosenInEqualTo) {
    struct Case {
        int chosenUnit;
        std::vector<std::string> order;
    };
    // Inserting before unit 0 moves metre to index 1, while inserting before unit 2 leaves it in
    // place. The relation is kept by name, so it still names metre and centi either way.
    const std::vector<Case> cases{{0, {"yard", "metre", "inch", "foot"}},
                                  {2, {"metre", "inch", "yard", "foot"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosenUnit);
        OpenOn(0);
        ChooseUnit(c.chosenUnit);
        TypeUnit("yard");
        TypeValue("0.9144");
        ChooseReferenceUnit(0);
        ChooseReferencePrefix(1);
        ASSERT_EQ(View().refPrefix.text, "centi");
        model->Insert();
        auto file = ReadBack();
        ASSERT_EQ(UnitNames(*file, 0), c.order);
        // Insert puts the new item before the selected unit, so yard lands at the chosen index.
        const int at = c.chosenUnit;
        const UnitNode& yard = *FindCategory(*file, 0)->units[static_cast<std::size_t>(at)];
        EXPECT_EQ(yard.refUnitName, "metre");
        EXPECT_EQ(yard.refVariantName, "centi");
        EXPECT_EQ(yard.factor, 0.9144);
    }

    // A variant inserted before centi, related to inch.
    OpenOn(0);
    // Milli is inserted before centi, at index 1 of metre's variants, with a relation to inch.
    // Kilo stays at 0 and keeps the default flag.
    ChooseUnit(0);
    ChoosePrefix(1);
    TypePrefix("milli");
    TypeValue("0.03937");
    ChooseReferenceUnit(1);
    model->Insert();
    auto file = ReadBack();
    const UnitNode& metre = *FindCategory(*file, 0)->units[0];
    ASSERT_EQ(metre.variantCount(), 3);
    EXPECT_EQ(metre.variants[1]->name, "milli");
    EXPECT_EQ(metre.variants[1]->refUnitName, "inch");
    EXPECT_EQ(metre.variants[1]->factor, 0.03937);
    EXPECT_EQ(metre.variants[0]->isDefault, 1);
}

// Inserting before foot leaves metre's flag alone, and the new yard is not default.
TEST_F(UnitEditorTest, InsertBeforeALaterUnitLeavesTheDefaultAlone) {
    OpenOn(0);
    ChooseUnit(2);
    TypeUnit("yard");
    model->Insert();
    auto file = ReadBack();
    EXPECT_EQ(UnitNames(*file, 0), (std::vector<std::string>{"metre", "inch", "yard", "foot"}));
    EXPECT_EQ(FindCategory(*file, 0)->units[0]->isDefault, 1);
    EXPECT_EQ(FindCategory(*file, 0)->units[2]->isDefault, 0);
}

// Opening on Time (index 1) and inserting Mass puts Mass at 1 and shifts Time to 2. The new
// category is simple.
TEST_F(UnitEditorTest, InsertingANewCategoryPutsItBeforeTheSelectedOne) {
    OpenOn(1);
    TypeCategory("Mass");
    EXPECT_TRUE(View().insertEnabled);
    model->Insert();
    auto file = ReadBack();
    ASSERT_EQ(file->categoryCount(), 5);
    EXPECT_EQ(FindCategory(*file, 1)->name, "Mass");
    EXPECT_EQ(FindCategory(*file, 1)->isBasic, 1);
    EXPECT_EQ(FindCategory(*file, 2)->name, "Time");
    EXPECT_EQ(View().category.items[1], "Mass");
}

// Ticking inch as default and storing clears metre's flag and leaves foot's off, so one unit
// carries it. The same is then checked one level down, for centi over kilo.
TEST_F(UnitEditorTest, SetAsDefaultMovesTheFlag) {
    OpenOn(0);
    ChooseUnit(1);
    EXPECT_FALSE(View().unitDefault);
    TickUnitDefault(true);
    model->AddModify();
    auto file = ReadBack();
    const CategoryNode& length = *FindCategory(*file, 0);
    EXPECT_EQ(length.units[0]->isDefault, 0);
    EXPECT_EQ(length.units[1]->isDefault, 1);
    EXPECT_EQ(length.units[2]->isDefault, 0);

    ChooseUnit(0);
    ChoosePrefix(1);
    EXPECT_FALSE(View().prefixDefault);
    TickPrefixDefault(true);
    model->AddModify();
    file = ReadBack();
    const UnitNode& metre = *FindCategory(*file, 0)->units[0];
    EXPECT_EQ(metre.variants[0]->isDefault, 0);
    EXPECT_EQ(metre.variants[1]->isDefault, 1);
}

// Removing metre, the default, asks one question. Foot's id goes from 2 to 1, no unit is left as
// default, and the selection moves to index 0, so the label and definition now show inch's.
TEST_F(UnitEditorTest, DeletingTheDefaultUnitLeavesNoDefault) {
    OpenOn(0);
    ChooseUnit(0);
    model->DeleteSelectedUnit();
    EXPECT_EQ(messages.asked.size(), 1u);
    auto file = ReadBack();
    const CategoryNode& length = *FindCategory(*file, 0);
    ASSERT_EQ(UnitNames(*file, 0), (std::vector<std::string>{"inch", "foot"}));
    EXPECT_EQ(length.units[0]->isDefault, 0);
    EXPECT_EQ(length.units[1]->isDefault, 0);
    EXPECT_EQ(length.units[1]->id, 1);
    EXPECT_EQ(View().unit.items, (std::vector<std::string>{"inch", "foot"}));
    EXPECT_EQ(View().unit.selection, 0);
    // What the editor shows belongs to a unit that exists.
    EXPECT_EQ(View().label, "inch");
    EXPECT_EQ(View().definition, "in");
}

// Removing kilo renumbers centi to id 0 without making it default. Removing Time takes the
// categories from 4 to 3, Speed gets id 1, and the selection returns to Length at index 0.
TEST_F(UnitEditorTest, DeletingAVariantOrACategory) {
    OpenOn(0);
    ChooseUnit(0);
    ChoosePrefix(0);
    model->DeleteSelectedPrefix();
    EXPECT_EQ(View().prefix.items, (std::vector<std::string>{"centi"}));
    EXPECT_EQ(View().prefix.selection, 0);
    auto file = ReadBack();
    const UnitNode& metre = *FindCategory(*file, 0)->units[0];
    ASSERT_EQ(metre.variantCount(), 1);
    EXPECT_EQ(metre.variants[0]->id, 0);
    EXPECT_EQ(metre.variants[0]->isDefault, 0);

    ChooseCategory(1);
    model->DeleteSelectedCategory();
    EXPECT_EQ(View().category.items, (std::vector<std::string>{"Length", "Speed", "Rate"}));
    EXPECT_EQ(View().category.selection, 0);
    EXPECT_EQ(View().unit.items, (std::vector<std::string>{"metre", "inch", "foot"}));
    EXPECT_EQ(View().label, "Length");
    file = ReadBack();
    ASSERT_EQ(file->categoryCount(), 3);
    EXPECT_EQ(FindCategory(*file, 1)->name, "Speed");
    EXPECT_EQ(FindCategory(*file, 1)->id, 1);
}

TEST_F(UnitEditorTest, ADeleteWithNothingSelectedDoesNothing) {
    OpenOn(0);
    // A typed name that is not in the list leaves nothing selected, so both deletes do nothing and
    // the bytes stay the same.
    TypeUnit("nothing selected");
    const std::string before = FileBytes();
    model->DeleteSelectedUnit();
    model->DeleteSelectedPrefix();
    EXPECT_EQ(FileBytes(), before);
}

// Foot is related to centimetre: the file stores factor 30.48 with metre and centi as the
// reference names.
TEST_F(UnitEditorTest, EqualToIsWrittenToTheUnitOrTheVariant) {
    OpenOn(0);
    ChooseUnit(2);
    ChooseReferenceUnit(0);
    // A reference unit with variants lists them, its default selected.
    EXPECT_EQ(View().refPrefix.items, (std::vector<std::string>{"kilo", "centi"}));
    EXPECT_EQ(View().refPrefix.selection, 0);
    EXPECT_TRUE(View().refPrefix.enabled);
    ChooseReferencePrefix(1);
    TypeValue("30.48");
    model->AddModify();
    auto file = ReadBack();
    const UnitNode& foot = *FindCategory(*file, 0)->units[2];
    EXPECT_EQ(foot.factor, 30.48);
    EXPECT_EQ(foot.refUnitName, "metre");
    EXPECT_EQ(foot.refVariantName, "centi");

    ChooseUnit(0);
    ChoosePrefix(1);
    // Inch has no variants, so the relation stores an empty variant name, and the reserved word
    // stays 0.
    ChooseReferenceUnit(1);
    // inch has no variants: the prefix list is emptied and disabled.
    EXPECT_TRUE(View().refPrefix.items.empty());
    EXPECT_FALSE(View().refPrefix.enabled);
    TypeValue("0.3937");
    model->AddModify();
    file = ReadBack();
    const VariantNode& centi = *FindCategory(*file, 0)->units[0]->variants[1];
    EXPECT_EQ(centi.factor, 0.3937);
    EXPECT_EQ(centi.refUnitName, "inch");
    EXPECT_EQ(centi.refVariantName, "");
    EXPECT_EQ(centi.reservedWord, 0);
    // And the editor shows the relation it stored.
    EXPECT_EQ(View().refUnit.text, "inch");
}

// The label and definition follow the chosen prefix. Storing a new value for centi leaves kilo's
// definition "1000" as it was.
TEST_F(UnitEditorTest, ChoosingAPrefixShowsItsOwnDefinition) {
    OpenOn(0);
    ChooseUnit(0);
    ChoosePrefix(1);
    EXPECT_EQ(View().label, "centi");
    EXPECT_EQ(View().definition, "1/100");
    TypeValue("0.01");
    model->AddModify();
    auto file = ReadBack();
    const UnitNode& metre = *FindCategory(*file, 0)->units[0];
    EXPECT_EQ(metre.variants[0]->definition, "1000");
    EXPECT_EQ(metre.variants[1]->definition, "1/100");
}

TEST_F(UnitEditorTest, TheDefinitionGoesToTheLevelLastFocused) {
    OpenOn(0);
    // Choosing inch moves the definition level to that unit, so the emptied box applies to inch
    // and not to Length.
    ChooseUnit(1);
    TypeDefinition("");
    TypeValue("0.0254");
    model->AddModify();
    auto file = ReadBack();
    // An emptied definition is kept as one space; the others are untouched.
    EXPECT_EQ(FindCategory(*file, 0)->units[1]->definition, " ");
    EXPECT_EQ(FindCategory(*file, 0)->definition, "Distances");
}

TEST_F(UnitEditorTest, InsertIntoACompoundCategoryOnlyChecksItsComponents) {
    struct Case {
        std::string first, second, message;
    };
    // Insert with the name of an existing compound category checks only that both component names
    // are set. If either is missing, the message names what to select and nothing is written. Each
    // case sets the components in db after Open.
    const std::vector<Case> cases{
        {"", "", "Please select First Unit Category and Second Unit Category!"},
        {"", "Time", "Please select First Unit Category!"},
        {"Length", "", "Please select Second Unit Category!"},
        {"Length", "Time", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        messages.shown.clear();
        OpenOn(2);
        FindCategory(db, 2)->firstCategoryName = c.first;
        FindCategory(db, 2)->secondCategoryName = c.second;
        const std::string before = FileBytes();
        TypeCategory("Speed");
        ASSERT_TRUE(View().insertEnabled);
        model->Insert();
        auto file = ReadBack();
        // The units of Speed are unchanged in every case.
        EXPECT_EQ(UnitNames(*file, 2), (std::vector<std::string>{"m/s", "knot", "km/h"}));
        if (c.message.empty()) {
            EXPECT_TRUE(messages.shown.empty());
            EXPECT_EQ(FindCategory(*file, 2)->firstCategoryName, "Length");
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, c.message);
            EXPECT_EQ(messages.shown[0].caption, kAppName);
            EXPECT_EQ(FileBytes(), before);
        }
    }
}

// Told once at the start, once per change, and not again at Exit.
TEST_F(UnitEditorTest, TheFactoryFileRefusesEveryWriteAndExitBringsItBack) {
    // An editor whose file is named data.qvx shows the factory-file notice once on opening.
    path = folder.File("data.qvx");
    OpenOn(0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, editor_message::kFactoryFileNotice);
    EXPECT_EQ(messages.shown[0].caption, kAppName);
    messages.shown.clear();

    // Each change fails to write, with the read-only text and a caption that names the file. The
    // change still stays in memory, which is why yard is in db.
    TypeUnit("yard");
    model->AddModify();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, kReadOnlyText);
    EXPECT_EQ(messages.shown[0].caption, "Read only File: 'data.qvx'");
    EXPECT_EQ(UnitNames(db, 0), (std::vector<std::string>{"metre", "inch", "foot", "yard"}));
    ChooseUnit(3);
    // The delete is a second change, so it brings a second message.
    model->DeleteSelectedUnit();
    EXPECT_EQ(messages.shown.size(), 2u);

    // Exit writes nothing and shows nothing more. It reads the file back, so yard is gone from
    // memory and no unwritten change remains.
    model->Exit();
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_FALSE(model->HasUnwrittenChanges());
    EXPECT_EQ(UnitNames(db, 0), (std::vector<std::string>{"metre", "inch", "foot"}));
}

// A write that fails on an ordinary file is reported; the changes stay in
// memory, Exit tries once more and reads the file over them only when that
// write succeeded.
TEST_F(UnitEditorTest, AFailedWriteIsReportedAndExitKeepsTheChanges) {
    // The path points into a folder that does not exist, so the write fails. In the second pass
    // the folder is created before Exit, so the retry can succeed.
    for (const bool folderComesBack : {false, true}) {
        SCOPED_TRACE(folderComesBack);
        messages.shown.clear();
        OpenOn(0);
        const std::string gone = folder.File(folderComesBack ? "back" : "gone");
        db.currentPath = gone + "/units.qvx";
        TypeUnit("yard");
        model->AddModify();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text,
                  quillon::Windows1252FromWide(editor_message::WriteFailed(*db.currentPath)));
        EXPECT_EQ(messages.shown[0].caption, kAppName);
        EXPECT_TRUE(model->HasUnwrittenChanges());

        if (folderComesBack) std::filesystem::create_directory(gone);
        model->Exit();
        // Without the folder, Exit's retry fails and shows a second message. With it, there is no
        // new message, and the written file holds the same units as memory, yard included.
        EXPECT_EQ(messages.shown.size(), folderComesBack ? 1u : 2u);
        EXPECT_EQ(model->HasUnwrittenChanges(), !folderComesBack);
        EXPECT_EQ(UnitNames(db, 0), (std::vector<std::string>{"metre", "inch", "foot", "yard"}));
        if (folderComesBack) {
            UnitDatabase written;
            ASSERT_EQ(ReadDatabase(written, db.currentPath), 1);
            EXPECT_EQ(UnitNames(written, 0), UnitNames(db, 0));
        }
    }
}

// Typing only a category name edits that category and nothing of its units,
// whatever the unit, value and "Equal to" boxes showed before.
TEST_F(UnitEditorTest, NamingOnlyACategoryLeavesItsUnitsAlone) {
    OpenOn(0);
    ChooseUnit(0);
    ASSERT_EQ(View().valueText, "1000");
    const std::string before = FileBytes();
    // Typing the existing name Time only switches to that category: no question is asked and no
    // bytes change. The boxes then show Time's default unit, second, whose value is 1.
    TypeCategory("Time");
    model->AddModify();
    EXPECT_TRUE(messages.asked.empty());
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(View().category.text, "Time");
    // The boxes now show Time's default unit with its own relation, not the
    // value left from kilo.
    EXPECT_EQ(View().unit.text, "second");
    EXPECT_EQ(View().valueText, "1");
}

// A category of the other editor's kind changes kind only when the user says Yes.
TEST_F(UnitEditorTest, ACompoundCategoryBecomesSimpleOnlyWhenTheUserSaysSo) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        messages.asked.clear();
        messages.answerYes = yes;
        // From the Length editor, Add/Modify on Speed asks once. No leaves the bytes as they were;
        // Yes stores Speed, at index 2, as basic.
        OpenOn(0);
        const std::string before = FileBytes();
        TypeCategory("Speed");
        model->AddModify();
        ASSERT_EQ(messages.asked.size(), 1u);
        EXPECT_EQ(messages.asked[0].text,
                  "\"Speed\" is a compound category. Do you want to make it a simple category?");
        EXPECT_EQ(messages.asked[0].caption, kAppName);
        if (yes) {
            EXPECT_EQ(FindCategory(*ReadBack(), 2)->isBasic, 1);
        } else {
            EXPECT_EQ(FileBytes(), before);
        }
    }
}

// A name that names no item starts with an empty definition unless the user
// typed one; a name that names an item shows and keeps that item's own.
TEST_F(UnitEditorTest, ANewItemNeverTakesTheDefinitionShownBefore) {
    OpenOn(0);
    ChooseUnit(0);
    ChoosePrefix(0);
    ASSERT_EQ(View().definition, "1000");
    // A new prefix name clears the definition shown before. Mega is stored at variant index 2 with
    // the empty definition kept as one space.
    TypePrefix("mega");
    EXPECT_EQ(View().definition, "");
    EXPECT_EQ(View().label, "mega");
    model->AddModify();

    ChooseUnit(1);
    ASSERT_EQ(View().definition, "in");
    // The same holds for a new unit name: yard is appended at index 3 with one space.
    TypeUnit("yard");
    EXPECT_EQ(View().definition, "");
    model->AddModify();

    TypeUnit("furlong");
    TypeDefinition("220 yards");
    model->AddModify();

    ChooseUnit(0);
    // Inch names an existing unit, so its own definition appears and Add/Modify changes inch in
    // place. The list therefore still has five units.
    TypeUnit("inch");
    EXPECT_EQ(View().definition, "in");
    EXPECT_EQ(View().label, "inch");
    model->AddModify();

    auto file = ReadBack();
    const CategoryNode& length = *FindCategory(*file, 0);
    ASSERT_EQ(UnitNames(*file, 0),
              (std::vector<std::string>{"metre", "inch", "foot", "yard", "furlong"}));
    EXPECT_EQ(length.units[0]->variants[2]->name, "mega");
    EXPECT_EQ(length.units[0]->variants[2]->definition, " ");
    EXPECT_EQ(length.units[0]->variants[0]->definition, "1000");
    EXPECT_EQ(length.units[0]->definition, "SI");
    EXPECT_EQ(length.units[1]->definition, "in");
    EXPECT_EQ(length.units[3]->definition, " ");
    EXPECT_EQ(length.units[4]->definition, "220 yards");
}

// The first unit of a new category, given no "Equal to", is its default and
// equals one of itself, so that the category converts at once.
TEST_F(UnitEditorTest, TheFirstUnitOfACategoryEqualsItself) {
    OpenOn(0);
    ChooseUnit(0);
    ASSERT_EQ(View().valueText, "1000");
    // A new category with a first unit typed and no reference chosen.
    TypeCategory("Mass");
    TypeUnit("gram");
    model->AddModify();
    TypeUnit("kilogram");
    TypeValue("1000");
    // Reference unit 0 in the new category is gram, so kilogram equals 1000 gram.
    ChooseReferenceUnit(0);
    model->AddModify();
    TypeUnit("tonne");
    model->AddModify();

    auto file = ReadBack();
    const CategoryNode& mass = *FindCategory(*file, 4);
    ASSERT_EQ(UnitNames(*file, 4), (std::vector<std::string>{"gram", "kilogram", "tonne"}));
    const UnitNode& gram = *mass.units[0];
    EXPECT_EQ(gram.isDefault, 1);
    EXPECT_EQ(gram.refUnitName, "gram");
    EXPECT_EQ(gram.refVariantName, "");
    EXPECT_EQ(gram.factor, 1.0);
    EXPECT_EQ(mass.units[1]->refUnitName, "gram");
    EXPECT_EQ(mass.units[1]->factor, 1000.0);
    EXPECT_EQ(mass.units[1]->isDefault, 0);
    // Only the first: a later unit without "Equal to" has no relation yet.
    EXPECT_EQ(mass.units[2]->refUnitName, "");
}

// Deleting what other items are defined through, or the default unit, asks
// first; what nothing depends on goes at once.
TEST_F(UnitEditorTest, DeletingWhatOthersNeedAsksFirst) {
    // The setup relates inch to centi with factor 2.54 and appends hand to Length. Together with
    // foot, that makes two items that use inch, as the first question counts.
    struct Case {
        const char* what;
        int unit;
        int prefix;  // -1: delete the unit
        std::string question;
    };
    const std::vector<Case> cases{
        {"a unit another one is defined through", 1, -1,
         "\"inch\" is used in \"Equal to\" by 2 other items, which will no longer convert. "
         "Delete \"inch\"?"},
        {"the default unit", 0, -1,
         "\"metre\" is the default unit of \"Length\" and is used in \"Equal to\" by 1 other "
         "item; nothing in the category converts until another unit is set as default. "
         "Delete \"metre\"?"},
        {"a variant another item is defined through", 0, 1,
         "\"centi\" is used in \"Equal to\" by 1 other item, which will no longer convert. "
         "Delete \"centi\"?"},
        {"a unit nothing needs", 2, -1, ""},
        {"a variant nothing needs", 0, 0, ""},
    };
    for (const Case& c : cases) {
        for (const bool yes : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (yes ? ", Yes" : ", No"));
            messages.asked.clear();
            messages.answerYes = yes;
            // inch = 2.54 centimetre, foot = 12 inch; kilo and centi are
            // defined through metre, which is also the default.
            Open(kUnitEditorRules, 0, [](UnitDatabase& source) {
                UnitNode& inch = *FindCategory(source, 0)->units[1];
                inch.factor = 2.54;
                inch.refVariantName = "centi";
                editor_test::AddUnit(source, *FindCategory(source, 0), "hand",
                                     {4, "inch", "", false, ""});
            });
            ChooseUnit(c.unit);
            if (c.prefix >= 0) ChoosePrefix(c.prefix);
            const std::string before = FileBytes();
            if (c.prefix >= 0) {
                model->DeleteSelectedPrefix();
            } else {
                model->DeleteSelectedUnit();
            }
            if (c.question.empty()) {
                EXPECT_TRUE(messages.asked.empty());
            } else {
                ASSERT_EQ(messages.asked.size(), 1u);
                EXPECT_EQ(messages.asked[0].text, c.question);
                EXPECT_EQ(messages.asked[0].caption, kAppName);
            }
            // A delete that asks happens only on Yes, and one that asks nothing always happens.
            // Either way, the bytes change exactly when the item was removed.
            const bool deleted = yes || c.question.empty();
            EXPECT_EQ(FileBytes() != before, deleted);
        }
    }
}

TEST_F(UnitEditorTest, InsertWaitsForACategoryToPutTheNewOneBefore) {
    // With no category chosen, Insert has nothing to put the new one before, so it stays off while
    // Add/Modify is on. Once Time is chosen, Insert turns on.
    OpenOn(-1);
    TypeCategory("Mass");
    EXPECT_FALSE(View().insertEnabled);
    EXPECT_TRUE(View().addModifyEnabled);
    ChooseCategory(1);
    TypeCategory("Mass");
    EXPECT_TRUE(View().insertEnabled);
}

// After a change (with nothing changed, Exit writes nothing: see
// editor_file_safety_test.cpp).
TEST_F(UnitEditorTest, ExitWritesTheFileAndReadsItBack) {
    OpenOn(0);
    TypeUnit("yard");
    model->AddModify();
    // The rename is made directly in db after the last write, so only the write at Exit carries
    // it. Both the file and memory show it, and the editor's lists are emptied afterwards.
    FindCategory(db, 0)->name = "Distance";  // a change no write has carried yet
    model->Exit();
    EXPECT_EQ(FindCategory(*ReadBack(), 0)->name, "Distance");
    EXPECT_EQ(FindCategory(db, 0)->name, "Distance");
    EXPECT_TRUE(View().category.items.empty());
}

// Leaving with a typed name or definition that Add/Modify has not stored
// asks first; nothing typed, or everything stored, leaves at once.
TEST_F(UnitEditorTest, ExitAsksAboutATypedNameOrDefinitionNotStored) {
    using Step = UnitEditorModel::ExitStep;
    using Answer = EditorMessages::Answer;
    // Each entry leaves a name or definition that has not been stored. Yes, No and Cancel map to
    // StoreFirst, Leave and Stay, and each time the only question is kStoreBeforeExit.
    const std::vector<std::pair<std::string, std::function<void()>>> typed{
        {"new category", [this] { TypeCategory("Area"); }},
        {"new unit", [this] { TypeUnit("yard"); }},
        {"new prefix",
         [this] {
             ChooseUnit(0);
             TypePrefix("milli");
         }},
        {"definition",
         [this] {
             ChooseUnit(1);
             TypeDefinition("Imperial");
         }},
    };
    for (const auto& [what, type] : typed) {
        SCOPED_TRACE(what);
        for (const auto& [answer, step] :
             {std::pair{Answer::Yes, Step::StoreFirst}, std::pair{Answer::No, Step::Leave},
              std::pair{Answer::Cancel, Step::Stay}}) {
            OpenOn(0);
            type();
            messages.threeWayAnswer = answer;
            EXPECT_EQ(model->ExitRequested(), step);
            EXPECT_EQ(messages.asked, (std::vector<store_test::ShownMessage>{
                                          {editor_message::kStoreBeforeExit, kAppName}}));
            messages.asked.clear();
        }
        // What Add/Modify stored is no longer asked about.
        model->AddModify();
        // After the store, nothing counts as unstored, so Exit leaves at once without asking.
        EXPECT_FALSE(model->HasUnstoredEdits());
        EXPECT_EQ(model->ExitRequested(), Step::Leave);
        EXPECT_TRUE(messages.asked.empty());
    }

    // Choosing existing items, or typing a definition back as it was, is
    // nothing to store.
    OpenOn(1);
    // Minute already exists in Time, so typing it counts as a choice. A definition typed back to
    // inch's "min" counts as no edit.
    TypeUnit("minute");
    EXPECT_EQ(model->ExitRequested(), Step::Leave);
    ChooseUnit(1);
    TypeDefinition("changed");
    TypeDefinition("min");
    EXPECT_EQ(model->ExitRequested(), Step::Leave);
    EXPECT_TRUE(messages.asked.empty());
}

TEST_F(UnitEditorTest, TheEditorStartsFromTheFileNotFromMemory) {
    OpenOn(0);
    FindCategory(db, 0)->name = "Changed in memory";
    // A new model re-reads the file into db, so the rename made only in memory is lost.
    model = std::make_unique<UnitEditorModel>(db, state, messages, kUnitEditorRules);
    EXPECT_EQ(FindCategory(db, 0)->name, "Length");
}

TEST_F(UnitEditorTest, ALongDefinitionIsShownCutAndKeptWholeUnlessChanged) {
    // A definition of 1 << 20 characters is shown cut as ShownDefinition gives it. Storing with
    // the box untouched keeps the whole text, while typed text replaces it.
    const std::string whole(1 << 20, 'd');
    Open(kUnitEditorRules, 0,
         [&whole](UnitDatabase& source) { FindCategory(source, 0)->definition = whole; });
    EXPECT_EQ(View().definition, ShownDefinition(whole));

    // Add/Modify with the box as shown keeps the whole text...
    TypeUnit("yard");
    model->AddModify();
    EXPECT_EQ(FindCategory(*ReadBack(), 0)->definition, whole);

    // ...and a text the user changed replaces it.
    Notify(EditorControl::Category, EditorNotification::Focus);
    // Focusing the category loads its shown, cut text again before the user types over it.
    ASSERT_EQ(View().definition, ShownDefinition(whole));
    TypeDefinition("short now");
    model->AddModify();
    EXPECT_EQ(FindCategory(*ReadBack(), 0)->definition, "short now");
}

}  // namespace
