// Compound mode on the real main window: the component rows under each side
// are filled, enabled and emptied by the units chosen, and rates convert
// through them.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "resources/resource.h"
#include "tests/win/mode_test_fixture.h"
#include "tests/win/support/dialog_driver.h"

namespace {

using CompoundModeTest = ConverterWindowTest;

const std::vector<ShownMessageBox> kNoBoxes;
const std::vector<std::string> kLengthUnits{"metre", "inch", "foot", "lost", "lost too"};
const std::vector<std::string> kMetreVariants{"plain", "kilo", "milli"};
const std::vector<std::string> kTimeUnits{"second", "minute", "hour"};
const std::vector<std::string> kSecondVariants{"plain", "milli"};

struct Row {
    int units;
    int prefixes;
};
constexpr Row kInputFirst{IDC_INPUT_FIRST_UNIT, IDC_INPUT_FIRST_PREFIX};
constexpr Row kInputSecond{IDC_INPUT_SECOND_UNIT, IDC_INPUT_SECOND_PREFIX};
constexpr Row kOutputFirst{IDC_OUTPUT_FIRST_UNIT, IDC_OUTPUT_FIRST_PREFIX};
constexpr Row kOutputSecond{IDC_OUTPUT_SECOND_UNIT, IDC_OUTPUT_SECOND_PREFIX};

class CompoundRowsTest : public CompoundModeTest {
   protected:
    // The row shows the category's units with unit selected, and unit's
    // variants with variant selected, both enabled.
    void ExpectRow(Row row, const std::vector<std::string>& units, const std::string& unit,
                   const std::vector<std::string>& variants, const std::string& variant) {
        EXPECT_EQ(Items(row.units), units) << row.units;
        EXPECT_EQ(SelectedText(row.units), unit) << row.units;
        EXPECT_TRUE(Enabled(row.units)) << row.units;
        EXPECT_EQ(Items(row.prefixes), variants) << row.prefixes;
        EXPECT_EQ(SelectedText(row.prefixes), variant) << row.prefixes;
        EXPECT_TRUE(Enabled(row.prefixes)) << row.prefixes;
    }
    void ExpectRowEmptyAndDisabled(Row row) {
        ExpectEmptyAndDisabled(row.units);
        ExpectEmptyAndDisabled(row.prefixes);
    }
};

TEST_F(CompoundRowsTest, ACombinedDefaultUnitFillsBothSidesRowsWithTheDefaultUnits) {
    OpenFixture();
    Choose(IDC_CATEGORY, "Length");
    Type(IDC_INPUT_VALUE, "5");

    Choose(IDC_CATEGORY, "Speed");

    for (int id : {IDC_INPUT_UNIT, IDC_OUTPUT_UNIT}) {
        EXPECT_EQ(SelectedText(id), "length per time") << id;
    }
    ExpectEmptyAndDisabled(IDC_INPUT_PREFIX);
    ExpectEmptyAndDisabled(IDC_OUTPUT_PREFIX);
    for (Row row : {kInputFirst, kOutputFirst}) {
        ExpectRow(row, kLengthUnits, "metre", kMetreVariants, "plain");
    }
    for (Row row : {kInputSecond, kOutputSecond}) {
        ExpectRow(row, kTimeUnits, "second", kSecondVariants, "plain");
    }
    for (int id : {IDC_INPUT_AMOUNT, IDC_OUTPUT_AMOUNT}) {
        EXPECT_EQ(Text(id), "1") << id;
        EXPECT_TRUE(Enabled(id)) << id;
    }
    EXPECT_EQ(Text(IDC_INPUT_VALUE), "1");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "1");
    EXPECT_FALSE(ShowAllResultsEnabled());
    EXPECT_EQ(boxes.Shown(), kNoBoxes);

    // Back to a simple category: every row empty and disabled again.
    Choose(IDC_CATEGORY, "Time");
    for (Row row : {kInputFirst, kInputSecond, kOutputFirst, kOutputSecond}) {
        ExpectRowEmptyAndDisabled(row);
    }
    EXPECT_FALSE(Enabled(IDC_INPUT_AMOUNT));
    EXPECT_FALSE(Enabled(IDC_OUTPUT_AMOUNT));
}

TEST_F(CompoundModeTest, RatesConvertThroughTheRowsInTheSameAndTheReciprocalOrder) {
    OpenFixture();
    Choose(IDC_CATEGORY, "Speed");
    Type(IDC_INPUT_VALUE, "100");
    Type(IDC_INPUT_AMOUNT, "2");  // 100 metres per 2 seconds
    Choose(IDC_OUTPUT_FIRST_PREFIX, "kilo");
    Choose(IDC_OUTPUT_SECOND_UNIT, "hour");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "180");  // kilometres per hour

    Type(IDC_OUTPUT_AMOUNT, "2");
    Focus(IDC_INPUT_VALUE);
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "360");  // per 2 hours

    // Seconds per metre, per 2 metres (the amount stays).
    Choose(IDC_OUTPUT_UNIT, "time per length");
    ExpectEmptyAndDisabled(IDC_OUTPUT_PREFIX);
    EXPECT_EQ(SelectedText(IDC_OUTPUT_FIRST_UNIT), "second");
    EXPECT_EQ(SelectedText(IDC_OUTPUT_SECOND_UNIT), "metre");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "0.04");
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
}

TEST_F(CompoundRowsTest, APlainUnitEmptiesItsSideRowsAndTheAmountsFollowTheUnits) {
    OpenFixture();
    Choose(IDC_CATEGORY, "Speed");
    Choose(IDC_OUTPUT_FIRST_PREFIX, "kilo");

    Choose(IDC_INPUT_UNIT, "metre per second");
    ExpectRowEmptyAndDisabled(kInputFirst);
    ExpectRowEmptyAndDisabled(kInputSecond);
    EXPECT_FALSE(Enabled(IDC_INPUT_AMOUNT));
    // The output unit is still combined: its amount is enabled again.
    EXPECT_TRUE(Enabled(IDC_OUTPUT_AMOUNT));
    ExpectRow(kOutputFirst, kLengthUnits, "metre", kMetreVariants, "kilo");
    Type(IDC_INPUT_VALUE, "5");
    Focus(IDC_CATEGORY);
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "0.005");  // plain to combined

    Choose(IDC_OUTPUT_UNIT, "metre per second");
    ExpectRowEmptyAndDisabled(kOutputFirst);
    ExpectRowEmptyAndDisabled(kOutputSecond);
    EXPECT_FALSE(Enabled(IDC_INPUT_AMOUNT));
    EXPECT_FALSE(Enabled(IDC_OUTPUT_AMOUNT));
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "5");  // plain to plain

    // A combined input unit again: its rows and amount come back.
    Choose(IDC_INPUT_UNIT, "length per time");
    ExpectRow(kInputFirst, kLengthUnits, "metre", kMetreVariants, "plain");
    EXPECT_TRUE(Enabled(IDC_INPUT_AMOUNT));
    EXPECT_FALSE(Enabled(IDC_OUTPUT_AMOUNT));
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "5");  // combined to plain
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
}

TEST_F(CompoundModeTest, AnAmountOfZeroLeavesTheOutputAsItWas) {
    OpenFixture();
    Choose(IDC_CATEGORY, "Speed");
    Type(IDC_INPUT_VALUE, "100");
    Focus(IDC_INPUT_AMOUNT);
    ASSERT_EQ(Text(IDC_OUTPUT_VALUE), "100");

    for (int amount : {IDC_INPUT_AMOUNT, IDC_OUTPUT_AMOUNT}) {
        Type(amount, "0");
        Focus(IDC_INPUT_VALUE);
        EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "100") << amount;
        Type(amount, "1");
    }
    Type(IDC_INPUT_VALUE, "50");
    Focus(IDC_CATEGORY);
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "50");
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
}

TEST_F(CompoundRowsTest, ANewComponentUnitRefillsOnlyItsOwnPrefixList) {
    OpenFixture();
    Choose(IDC_CATEGORY, "Speed");
    Choose(IDC_INPUT_SECOND_PREFIX, "milli");  // 1 metre per millisecond
    ASSERT_EQ(Text(IDC_OUTPUT_VALUE), "1000");

    // A first unit without variants empties its prefix list, which stays
    // enabled.
    Choose(IDC_INPUT_FIRST_UNIT, "inch");
    EXPECT_TRUE(Items(IDC_INPUT_FIRST_PREFIX).empty());
    EXPECT_TRUE(Enabled(IDC_INPUT_FIRST_PREFIX));
    ExpectRow(kInputSecond, kTimeUnits, "second", kSecondVariants, "milli");
    ExpectRow(kOutputFirst, kLengthUnits, "metre", kMetreVariants, "plain");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "25.4");
    EXPECT_EQ(dialog->m_focusedField, FocusedField::InputFirstUnit);
    EXPECT_EQ(Text(IDC_DEFINITION_LABEL), "inch");

    Choose(IDC_INPUT_FIRST_UNIT, "metre");
    ExpectRow(kInputFirst, kLengthUnits, "metre", kMetreVariants, "plain");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "1000");

    // A second unit without variants leaves its prefix list empty and disabled.
    Choose(IDC_INPUT_SECOND_UNIT, "minute");
    ExpectEmptyAndDisabled(IDC_INPUT_SECOND_PREFIX);
    ExpectRow(kInputFirst, kLengthUnits, "metre", kMetreVariants, "plain");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "0.0166666666666667");
    Choose(IDC_INPUT_SECOND_UNIT, "second");
    ExpectRow(kInputSecond, kTimeUnits, "second", kSecondVariants, "plain");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "1");

    // The output side's rows work the same way.
    Choose(IDC_OUTPUT_SECOND_UNIT, "hour");
    ExpectEmptyAndDisabled(IDC_OUTPUT_SECOND_PREFIX);
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "3600");
    Choose(IDC_OUTPUT_FIRST_UNIT, "foot");
    EXPECT_TRUE(Items(IDC_OUTPUT_FIRST_PREFIX).empty());
    EXPECT_TRUE(Enabled(IDC_OUTPUT_FIRST_PREFIX));
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "11811.0236220472");
    EXPECT_EQ(dialog->m_focusedField, FocusedField::OutputFirstUnit);
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
}

TEST_F(CompoundModeTest, AComponentPrefixChoiceConvertsAndShowsThatPrefix) {
    OpenFixture();
    Choose(IDC_CATEGORY, "Speed");
    const struct {
        int id;
        const char* prefix;
        FocusedField field;
        const char* label;
        const char* shown;
    } steps[] = {
        {IDC_INPUT_FIRST_PREFIX, "kilo", FocusedField::InputFirstVariant, "kilo metre", "1000"},
        {IDC_INPUT_SECOND_PREFIX, "milli", FocusedField::InputSecondVariant, "milli second",
         "1000000"},
        {IDC_OUTPUT_FIRST_PREFIX, "kilo", FocusedField::OutputFirstVariant, "kilo metre", "1000"},
        {IDC_OUTPUT_SECOND_PREFIX, "milli", FocusedField::OutputSecondVariant, "milli second", "1"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.id);
        Choose(step.id, step.prefix);
        EXPECT_EQ(dialog->m_focusedField, step.field);
        EXPECT_EQ(Text(IDC_DEFINITION_LABEL), step.label);
        EXPECT_EQ(Text(IDC_OUTPUT_VALUE), step.shown);
    }
}

TEST_F(CompoundRowsTest, AVariantNamingAMissingCategoryKeepsTheRowsAndTheOutput) {
    OpenFixture();
    Choose(IDC_CATEGORY, "Graded rates");
    EXPECT_EQ(SelectedText(IDC_INPUT_PREFIX), "fine");
    ExpectRow(kInputFirst, kLengthUnits, "metre", kMetreVariants, "plain");
    Type(IDC_INPUT_VALUE, "7");
    Focus(IDC_CATEGORY);
    ASSERT_EQ(Text(IDC_OUTPUT_VALUE), "7");

    Choose(IDC_INPUT_PREFIX, "coarse");

    ExpectRow(kInputFirst, kLengthUnits, "metre", kMetreVariants, "plain");
    ExpectRow(kInputSecond, kTimeUnits, "second", kSecondVariants, "plain");
    EXPECT_TRUE(Enabled(IDC_INPUT_AMOUNT));
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "7");
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
}

TEST_F(CompoundModeTest, FocusLeavingAnAmountConverts) {
    OpenFixture();
    Choose(IDC_CATEGORY, "Speed");
    Type(IDC_INPUT_AMOUNT, "4");
    PressKey(VK_TAB);
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "0.25");
    Type(IDC_OUTPUT_AMOUNT, "8");
    PressKey(VK_TAB);
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "2");
}

}  // namespace
