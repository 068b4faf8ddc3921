// The definition area of the real main window: which item the focus names,
// where a search result would go, the item's name and definition text, and
// the category's info line.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "resources/resource.h"
#include "tests/win/mode_test_fixture.h"
#include "tests/win/support/dialog_driver.h"

using namespace quillon;

namespace {

using DefinitionAreaTest = ConverterWindowTest;

// Each step focuses one control, then checks the model's two records and the definition texts
// shown for the focused item.
TEST_F(DefinitionAreaTest, TheFocusRecordsTheFieldAndTheSearchTargetAndShowsTheItem) {
    OpenFixture();
    // This category has a first and a second unit on both the input and the output side, so every
    // part control takes part.
    Choose(IDC_CATEGORY, "Graded rates");
    // Controls not named below leave both records and the texts as they were.
    const struct {
        int id;
        FocusedField field;
        SearchTarget target;
        const char* label;
        const char* definition;
    } steps[] = {
        {IDC_INPUT_UNIT, FocusedField::InputUnit, SearchTarget::InputPair, "graded",
         "Graded rates."},
        {IDC_CATEGORY, FocusedField::Category, SearchTarget::InputPair, "Graded rates", " "},
        {IDC_INPUT_PREFIX, FocusedField::InputVariant, SearchTarget::None, "fine graded",
         "A length per a time."},
        {IDC_OUTPUT_UNIT, FocusedField::OutputUnit, SearchTarget::OutputPair, "graded",
         "Graded rates."},
        {IDC_INPUT_VALUE, FocusedField::OutputUnit, SearchTarget::OutputPair, "graded",
         "Graded rates."},
        {IDC_OUTPUT_PREFIX, FocusedField::OutputVariant, SearchTarget::OutputPair, "fine graded",
         "A length per a time."},
        {IDC_INPUT_FIRST_UNIT, FocusedField::InputFirstUnit, SearchTarget::InputFirstPart, "metre",
         "The metre."},
        {IDC_INPUT_FIRST_PREFIX, FocusedField::InputFirstVariant, SearchTarget::InputFirstPart,
         "plain metre", "One metre."},
        {IDC_INPUT_SECOND_UNIT, FocusedField::InputSecondUnit, SearchTarget::InputSecondPart,
         "second", "The second."},
        {IDC_INPUT_SECOND_PREFIX, FocusedField::InputSecondVariant, SearchTarget::InputSecondPrefix,
         "plain second", " "},
        {IDC_INPUT_AMOUNT, FocusedField::InputSecondUnit, SearchTarget::InputSecondPart, "second",
         "The second."},
        {IDC_OUTPUT_FIRST_UNIT, FocusedField::OutputFirstUnit, SearchTarget::OutputFirstPart,
         "metre", "The metre."},
        {IDC_OUTPUT_FIRST_PREFIX, FocusedField::OutputFirstVariant, SearchTarget::OutputFirstPart,
         "plain metre", "One metre."},
        {IDC_OUTPUT_SECOND_UNIT, FocusedField::OutputSecondUnit, SearchTarget::OutputSecondPart,
         "second", "The second."},
        {IDC_OUTPUT_SECOND_PREFIX, FocusedField::OutputSecondVariant,
         SearchTarget::OutputSecondPrefix, "plain second", " "},
        {IDC_OUTPUT_AMOUNT, FocusedField::OutputSecondVariant, SearchTarget::OutputSecondPrefix,
         "plain second", " "},
        {IDC_CATEGORY, FocusedField::Category, SearchTarget::OutputSecondPrefix, "Graded rates",
         " "},
    };
    // Steps run in order and build on each other. The value and amount rows repeat the row before
    // them, because those fields change neither record. The input variant row sets the target to
    // None, while the output variant row keeps OutputPair.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.id);
        Focus(step.id);
        HWND control = ::GetDlgItem(hwnd, step.id);
        // A list with an edit field hands the focus to its edit.
        EXPECT_TRUE(::GetFocus() == control || ::GetParent(::GetFocus()) == control);
        // Reads the records straight from the window's model, not from anything drawn.
        EXPECT_EQ(dialog->Model().Focused(), step.field);
        EXPECT_EQ(dialog->Model().Target(), step.target);
        EXPECT_EQ(Text(IDC_DEFINITION_LABEL), step.label);
        EXPECT_EQ(Text(IDC_DEFINITION), step.definition);
    }
}

TEST_F(DefinitionAreaTest, AVariantIsNamedWithItsUnitAndAMissingDefinitionShowsABlank) {
    OpenFixture();
    Choose(IDC_CATEGORY, "Length");
    // A variant is labelled with its unit: "kilo" on "metre" gives "kilo metre". A missing
    // definition shows as one space.
    Choose(IDC_INPUT_PREFIX, "kilo");
    EXPECT_EQ(Text(IDC_DEFINITION_LABEL), "kilo metre");
    EXPECT_EQ(Text(IDC_DEFINITION), " ");

    // Focusing the unit list shows the unit's own name and definition instead of the variant's.
    Focus(IDC_INPUT_UNIT);
    EXPECT_EQ(Text(IDC_DEFINITION_LABEL), "metre");
    EXPECT_EQ(Text(IDC_DEFINITION), "The metre.");

    // Each variant list keeps its own choice, and the label follows whichever list has the focus.
    Choose(IDC_OUTPUT_PREFIX, "milli");
    Focus(IDC_INPUT_PREFIX);
    EXPECT_EQ(Text(IDC_DEFINITION_LABEL), "kilo metre");
    EXPECT_EQ(Text(IDC_DEFINITION), " ");
    Focus(IDC_OUTPUT_PREFIX);
    EXPECT_EQ(Text(IDC_DEFINITION_LABEL), "milli metre");
    EXPECT_EQ(Text(IDC_DEFINITION), "A thousandth of a metre.");

    // A unit without a definition.
    Choose(IDC_OUTPUT_UNIT, "foot");
    EXPECT_EQ(Text(IDC_DEFINITION_LABEL), "foot");
    EXPECT_EQ(Text(IDC_DEFINITION), " ");
}

TEST_F(DefinitionAreaTest, TheInfoLineSummarisesTheCategoryAndChangesOnlyWithIt) {
    OpenFixture();
    const struct {
        const char* category;
        const char* info;
    } cases[] = {
        {"Length", "Info: 5 main units with 3 variants, a total of 7 entries in Length category. "},
        {"Time", "Info: 3 main units with 2 variants, a total of 4 entries in Time category. "},
        // Length has 7 entries and Time 4: 28 combinations.
        {"Speed",
         "Info: 4 main units, 2 variants and 28 combined units in length per time unit, a total "
         "of 30 units in Speed category. "},
        {"Plain rates",
         "Info: 1 main units, 0 variants and 0 combined units in  unit, a total of 0 units in "
         "Plain rates category. "},
        // The combined unit's default variant names the components.
        {"Graded rates",
         "Info: 1 main units, 2 variants and 28 combined units in graded unit, a total of 30 "
         "units in Graded rates category. "},
    };
    // Each line is checked right after the category is chosen, then again after the focus leaves
    // and returns to the category list, which gives the same text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        Choose(IDC_CATEGORY, c.category);
        EXPECT_EQ(Text(IDC_CATEGORY_INFO), c.info);
        EXPECT_EQ(Text(IDC_DEFINITION_LABEL), c.category);
        Focus(IDC_OUTPUT_UNIT);
        Focus(IDC_CATEGORY);
        EXPECT_EQ(Text(IDC_CATEGORY_INFO), c.info);
    }

    // Other choices leave the line alone, even where it no longer holds.
    Choose(IDC_CATEGORY, "Length");
    const std::string lengthInfo = Text(IDC_CATEGORY_INFO);
    // Deletes a unit straight in db, without telling the window, so the info line stays unchanged
    // until it is rebuilt.
    DeleteUnit(*FindCategory(db, 0), 4);
    Choose(IDC_INPUT_UNIT, "inch");
    Focus(IDC_OUTPUT_UNIT);
    EXPECT_EQ(Text(IDC_CATEGORY_INFO), lengthInfo);
    // Only focusing the category list again rebuilds the line, now with one main unit and one
    // entry fewer.
    Focus(IDC_CATEGORY);
    EXPECT_EQ(Text(IDC_CATEGORY_INFO),
              "Info: 4 main units with 3 variants, a total of 6 entries in Length category. ");
}

// With no category chosen, the label and definition are empty strings rather than the single space
// used for a missing definition. The info line holds one space.
TEST_F(DefinitionAreaTest, WithoutACategoryTheFocusShowsNothing) {
    OpenFixture();
    // The trailing zero lets the final check show that the value was parsed and written back as
    // "2.5" when the focus moved.
    SetControlText(hwnd, IDC_INPUT_VALUE, "2.50");
    Focus(IDC_INPUT_VALUE);
    Focus(IDC_CATEGORY);
    EXPECT_EQ(Text(IDC_DEFINITION_LABEL), "");
    EXPECT_EQ(Text(IDC_DEFINITION), "");
    EXPECT_EQ(Text(IDC_CATEGORY_INFO), " ");
    // The fields were still read and written back.
    EXPECT_EQ(Text(IDC_INPUT_VALUE), "2.5");
}

}  // namespace
