// Compound mode on the real main window: the component rows under each side
// are filled, enabled and emptied by the units chosen, and rates convert
// through them.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "convert/conversion.h"
#include "resources/resource.h"
#include "tests/win/mode_test_fixture.h"
#include "tests/win/support/dialog_driver.h"

using namespace quillon;

namespace {

using CompoundModeTest = ConverterWindowTest;

const std::vector<ShownMessageBox> kNoBoxes;
const std::vector<ShownMessageBox> kDivisionByZeroBox{{kAppName, kDivisionByZeroMessage}};
const std::vector<ShownMessageBox> kUnitsDoNotFitBox{{kAppName, kUnitsDoNotFitMessage}};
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
    // Its plain unit, metre per second, can be listed.
    EXPECT_TRUE(ShowAllResultsEnabled());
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

// A rate per 0 has no value: the window says so once and the output keeps
// what it showed. 0 of something per an amount is 0, and so is any rate per 0
// of the output's second unit.
TEST_F(CompoundModeTest, AnAmountOfZeroSaysSoOnceAndLeavesTheOutputAsItWas) {
    OpenFixture();
    Choose(IDC_CATEGORY, "Speed");
    Type(IDC_INPUT_VALUE, "100");
    Focus(IDC_INPUT_AMOUNT);
    ASSERT_EQ(Text(IDC_OUTPUT_VALUE), "100");

    Type(IDC_INPUT_AMOUNT, "0");
    Focus(IDC_CATEGORY);
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "100");
    EXPECT_EQ(boxes.Shown(), kDivisionByZeroBox);
    boxes.Clear();

    Type(IDC_INPUT_AMOUNT, "1");
    Focus(IDC_CATEGORY);
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "100");
    Type(IDC_OUTPUT_AMOUNT, "0");
    Focus(IDC_CATEGORY);
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "0");
    Type(IDC_OUTPUT_AMOUNT, "1");
    Type(IDC_INPUT_VALUE, "0");
    Focus(IDC_CATEGORY);
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "0");
    EXPECT_EQ(boxes.Shown(), kNoBoxes);

    // 0 metres per second has no time per metre.
    Choose(IDC_OUTPUT_UNIT, "time per length");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "0");
    EXPECT_EQ(boxes.Shown(), kDivisionByZeroBox);
}

// The plain units measure a length per time, as the first combined unit does;
// the time per length unit converts to and from them through the reciprocal.
TEST_F(CompoundModeTest, ACombinedUnitTurnedRoundConvertsToAndFromThePlainUnits) {
    OpenFixture();
    Choose(IDC_CATEGORY, "Speed");
    Choose(IDC_INPUT_UNIT, "time per length");
    Choose(IDC_OUTPUT_UNIT, "metre per second");
    Type(IDC_INPUT_VALUE, "0.25");  // seconds per 1 metre
    Focus(IDC_CATEGORY);
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "4");
    Choose(IDC_INPUT_SECOND_PREFIX, "kilo");  // per kilometre
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "4000");

    Choose(IDC_INPUT_UNIT, "metre per second");
    Choose(IDC_OUTPUT_UNIT, "time per length");
    Type(IDC_INPUT_VALUE, "4");
    Focus(IDC_CATEGORY);
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "0.25");
    Choose(IDC_OUTPUT_FIRST_PREFIX, "milli");  // milliseconds per metre
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "250");
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
}

// A unit name typed into an editable component box is the unit the result
// uses: taken on Enter or when the focus leaves, by its name or the one entry
// it begins; text that names no entry is put back to the entry in use.
TEST_F(CompoundModeTest, ATypedUnitNameIsTheUnitTheResultUses) {
    OpenFactory();
    Choose(IDC_CATEGORY, "Speed");
    Choose(IDC_INPUT_UNIT, "length per time");
    Choose(IDC_INPUT_FIRST_UNIT, "mile (mi)");
    Choose(IDC_INPUT_SECOND_UNIT, "hour (h)");
    Choose(IDC_OUTPUT_UNIT, "length per time");
    Choose(IDC_OUTPUT_FIRST_UNIT, "foot (ft)");
    Choose(IDC_OUTPUT_SECOND_UNIT, "minute (min)");
    Type(IDC_INPUT_VALUE, "90");
    PressKey(VK_RETURN);
    ASSERT_EQ(Text(IDC_OUTPUT_VALUE), "7920");

    struct Case {
        int box;
        const char* typed;
        bool enter;  // else the focus moves to the input value
        const char* shown;
        const char* output;
    };
    const Case cases[] = {
        // 90 yards per hour in feet per minute.
        {IDC_INPUT_FIRST_UNIT, "yard (yd)", true, "yard (yd)", "4.5"},
        {IDC_INPUT_SECOND_UNIT, "MINUTE", false, "minute (min)", "270"},
        {IDC_INPUT_FIRST_UNIT, "furl", true, "furlong (fur)", "59400"},
        {IDC_INPUT_FIRST_UNIT, "Fath", false, "fathom (ftm)", "540"},
        // Names nothing, or begins several: the entry in use comes back.
        {IDC_INPUT_FIRST_UNIT, "furlongs", true, "fathom (ftm)", "540"},
        {IDC_OUTPUT_FIRST_UNIT, "mi", false, "foot (ft)", "540"},
        {IDC_OUTPUT_SECOND_UNIT, "", true, "minute (min)", "540"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(c.box, c.typed);
        if (c.enter) {
            PressKey(VK_RETURN);
        } else {
            Focus(IDC_INPUT_VALUE);
        }
        EXPECT_EQ(Text(c.box), c.shown);
        EXPECT_EQ(SelectedText(c.box), c.shown);
        EXPECT_EQ(Text(IDC_OUTPUT_VALUE), c.output);
    }
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
    // The definition area describes the unit last taken from a typed name.
    Type(IDC_OUTPUT_FIRST_UNIT, "inch (in)");
    PressKey(VK_RETURN);
    EXPECT_EQ(Text(IDC_DEFINITION_LABEL), "inch (in)");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "6480");
    // Copy Result from the menu, with the focus still in the box, takes the
    // typed name first (Swap does too).
    Type(IDC_OUTPUT_FIRST_UNIT, "foot (ft)");
    ::SendMessageA(hwnd, WM_COMMAND, ID_MAIN_COPY_RESULT, 0);
    PumpMessages();
    EXPECT_EQ(SelectedText(IDC_OUTPUT_FIRST_UNIT), "foot (ft)");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "540");
    // A typed prefix: the second row's second takes its millisecond (90
    // fathoms per millisecond in feet per minute).
    Choose(IDC_INPUT_SECOND_UNIT, "second (s)");
    Type(IDC_INPUT_SECOND_PREFIX, "millisecond (ms)");
    Focus(IDC_INPUT_VALUE);
    EXPECT_EQ(SelectedText(IDC_INPUT_SECOND_PREFIX), "millisecond (ms)");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "32400000");
}

// The cases a user reported, on the factory database: miles per gallon to
// litres per 100 km and a running pace to a speed, with combined or plain
// units on either side.
TEST_F(CompoundModeTest, FuelAndPaceConvertBothWaysOnTheFactoryDatabase) {
    OpenFactory();
    struct Setting {
        int id;
        const char* text;  // an entry to pick, or the text to type into an edit
    };
    struct Case {
        const char* category;
        std::vector<Setting> settings;
        const char* shown;
    };
    const Case cases[] = {
        {"Fuel consumption",
         {{IDC_INPUT_UNIT, "length per volume"},
          {IDC_INPUT_FIRST_UNIT, "mile (mi)"},
          {IDC_INPUT_SECOND_UNIT, "US gallon (gal US)"},
          {IDC_OUTPUT_UNIT, "litre per 100 kilometres (L/100 km)"},
          {IDC_INPUT_VALUE, "30"}},
         "7.84048611111111"},
        {"Fuel consumption",
         {{IDC_INPUT_UNIT, "litre per 100 kilometres (L/100 km)"},
          {IDC_OUTPUT_UNIT, "length per volume"},
          {IDC_OUTPUT_FIRST_UNIT, "mile (mi)"},
          {IDC_OUTPUT_SECOND_UNIT, "US gallon (gal US)"},
          {IDC_INPUT_VALUE, "7.84048611111111"}},
         "30"},
        {"Fuel economy",
         {{IDC_INPUT_UNIT, "mile per US gallon (mpg US)"},
          {IDC_OUTPUT_UNIT, "volume per length"},
          {IDC_OUTPUT_FIRST_UNIT, "litre (L)"},
          {IDC_OUTPUT_SECOND_PREFIX, "kilometre (km)"},
          {IDC_OUTPUT_AMOUNT, "100"},
          {IDC_INPUT_VALUE, "30"}},
         "7.84048611111111"},
        {"Fuel economy",
         {{IDC_INPUT_UNIT, "volume per length"},
          {IDC_INPUT_FIRST_UNIT, "litre (L)"},
          {IDC_INPUT_SECOND_PREFIX, "kilometre (km)"},
          {IDC_INPUT_AMOUNT, "100"},
          {IDC_OUTPUT_UNIT, "mile per US gallon (mpg US)"},
          {IDC_INPUT_VALUE, "7.84048611111111"}},
         "30"},
        {"Speed",
         {{IDC_INPUT_UNIT, "time per length (pace)"},
          {IDC_INPUT_FIRST_UNIT, "minute (min)"},
          {IDC_INPUT_SECOND_PREFIX, "kilometre (km)"},
          {IDC_OUTPUT_UNIT, "kilometre per hour (km/h)"},
          {IDC_INPUT_VALUE, "5"}},
         "12"},
        {"Speed",
         {{IDC_INPUT_UNIT, "kilometre per hour (km/h)"},
          {IDC_OUTPUT_UNIT, "time per length (pace)"},
          {IDC_OUTPUT_FIRST_UNIT, "minute (min)"},
          {IDC_OUTPUT_SECOND_PREFIX, "kilometre (km)"},
          {IDC_INPUT_VALUE, "12"}},
         "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " to " + c.settings[3].text);
        Choose(IDC_CATEGORY, c.category);
        for (const Setting& setting : c.settings) {
            if (setting.id == IDC_INPUT_VALUE || setting.id == IDC_INPUT_AMOUNT ||
                setting.id == IDC_OUTPUT_AMOUNT) {
                Type(setting.id, setting.text);
            } else {
                Choose(setting.id, setting.text);
            }
        }
        Focus(IDC_CATEGORY);
        EXPECT_EQ(Text(IDC_OUTPUT_VALUE), c.shown);
    }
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
    EXPECT_EQ(dialog->Model().Focused(), FocusedField::InputFirstUnit);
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
    EXPECT_EQ(dialog->Model().Focused(), FocusedField::OutputFirstUnit);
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
        EXPECT_EQ(dialog->Model().Focused(), step.field);
        EXPECT_EQ(Text(IDC_DEFINITION_LABEL), step.label);
        EXPECT_EQ(Text(IDC_OUTPUT_VALUE), step.shown);
    }
}

// The coarse variant names a category that is not there: with a combined
// unit on the other side there is no answer, which the window says once.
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
    EXPECT_EQ(boxes.Shown(), kUnitsDoNotFitBox);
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
