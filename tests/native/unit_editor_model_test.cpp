// The unit editor's logic (dialog 149) over a small database file: what each
// user action shows and what ends up in the file.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/native/editor_test_support.h"

namespace {

using editor_test::EditorFixture;
using editor_test::kFixtureCategories;

const std::string kReadOnlyText =
    "data.qvx is a read only file and could not be modified. Please save data under other "
    "filename which could be freely modified.";

class UnitEditorTest : public EditorFixture {
   protected:
    void OpenOn(int category) { Open(kUnitEditorRules, category); }
};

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

TEST_F(UnitEditorTest, WithoutACategoryEverythingCanBeTypedIn) {
    OpenOn(-1);
    EXPECT_EQ(View().category.selection, -1);
    EXPECT_TRUE(View().unit.enabled);
    EXPECT_TRUE(View().unit.items.empty());
}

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
    for (const auto& [text, enabled] : cases) {
        TypeValue(text);
        EXPECT_EQ(View().addModifyEnabled, enabled) << '"' << text << '"';
    }
}

TEST_F(UnitEditorTest, NamesDifferingOnlyInCaseMakeNewItems) {
    OpenOn(0);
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

TEST_F(UnitEditorTest, LongNamesAreStoredShortAndFoundAgain) {
    OpenOn(0);
    const std::string longName(45, 'q');
    TypeCategory(longName);
    model->AddModify();
    model->AddModify();
    auto file = ReadBack();
    ASSERT_EQ(file->categoryCount(), 5);
    EXPECT_EQ(FindCategory(*file, 4)->name, std::string(40, 'q'));
}

TEST_F(UnitEditorTest, InsertingAtTheHeadRenumbersAndTakesTheDefault) {
    OpenOn(0);
    ChooseUnit(0);
    TypeUnit("yard");
    EXPECT_TRUE(View().insertEnabled);
    model->Insert();

    const std::vector<std::string> order{"yard", "metre", "inch", "foot"};
    EXPECT_EQ(View().unit.items, order);
    EXPECT_EQ(View().unit.selection, 0);
    auto file = ReadBack();
    const CategoryNode& length = *FindCategory(*file, 0);
    ASSERT_EQ(UnitNames(*file, 0), order);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(length.units[i]->id, i);
    EXPECT_EQ(length.units[0]->isDefault, 1);
    EXPECT_EQ(length.units[1]->isDefault, 0);
    EXPECT_EQ(length.units[0]->categoryName, "Length");
    EXPECT_FALSE(View().addModifyEnabled);
    EXPECT_FALSE(View().insertEnabled);

    // The same one level down: a variant put before metre's first one.
    ChooseUnit(1);
    ChoosePrefix(0);
    TypePrefix("mega");
    EXPECT_TRUE(View().insertEnabled);
    model->Insert();
    file = ReadBack();
    const UnitNode& metre = *FindCategory(*file, 0)->units[1];
    ASSERT_EQ(metre.variantCount(), 3);
    EXPECT_EQ(metre.variants[0]->name, "mega");
    EXPECT_EQ(metre.variants[0]->isDefault, 1);
    EXPECT_EQ(metre.variants[1]->name, "kilo");
    EXPECT_EQ(metre.variants[1]->isDefault, 0);
    EXPECT_EQ(metre.variants[2]->id, 2);
    EXPECT_EQ(View().prefix.items, (std::vector<std::string>{"mega", "kilo", "centi"}));
}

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

TEST_F(UnitEditorTest, DeletingTheDefaultUnitLeavesNoDefault) {
    OpenOn(0);
    ChooseUnit(0);
    model->DeleteSelectedUnit();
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
    TypeUnit("nothing selected");
    const std::string before = FileBytes();
    model->DeleteSelectedUnit();
    model->DeleteSelectedPrefix();
    EXPECT_EQ(FileBytes(), before);
}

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

TEST_F(UnitEditorTest, TheFactoryFileRefusesEveryWriteAndExitBringsItBack) {
    path = folder.File("data.qvx");
    OpenOn(0);
    TypeUnit("yard");
    model->AddModify();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, kReadOnlyText);
    EXPECT_EQ(messages.shown[1].caption, "Read only File: 'data.qvx'");
    EXPECT_EQ(UnitNames(db, 0), (std::vector<std::string>{"metre", "inch", "foot", "yard"}));

    model->Exit();
    EXPECT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(UnitNames(db, 0), (std::vector<std::string>{"metre", "inch", "foot"}));
}

TEST_F(UnitEditorTest, ExitWritesTheFileAndReadsItBack) {
    OpenOn(0);
    FindCategory(db, 0)->name = "Distance";  // a change no write has carried yet
    model->Exit();
    EXPECT_EQ(FindCategory(*ReadBack(), 0)->name, "Distance");
    EXPECT_EQ(FindCategory(db, 0)->name, "Distance");
    EXPECT_TRUE(View().category.items.empty());
}

TEST_F(UnitEditorTest, TheEditorStartsFromTheFileNotFromMemory) {
    OpenOn(0);
    FindCategory(db, 0)->name = "Changed in memory";
    model = std::make_unique<UnitEditorModel>(db, state, messages, kUnitEditorRules);
    EXPECT_EQ(FindCategory(db, 0)->name, "Length");
}

}  // namespace
