// What the main window does with text that is no number a conversion can
// stand behind: NaN and infinities in every spelling and values beyond a
// double are asked for once per action; a database whose factors are NaN or
// infinite gives an empty output and one message of ours instead of "nan".

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "mainwindow/main_dialog.h"
#include "resources/resource.h"
#include "store/messages.h"
#include "tests/win/mode_test_fixture.h"
#include "tests/win/support/dialog_driver.h"
#include "tests/win/support/fixture_database.h"
#include "tests/win/support/message_box_watcher.h"
#include "tests/win/support/user_number_format_setting.h"

using namespace quillon;

namespace {

const ShownMessageBox kNumberPrompt{kAppName, "Please enter a number."};
const ShownMessageBox kNotANumber{
    kAppName,
    "The value of a unit in this conversion is not a number. Please redefine unit value."};
const std::vector<ShownMessageBox> kNoBoxes;

const std::vector<std::string> kNotNumbers{
    "nan", "NaN",      "-nan",  "inf",    "-inf",
    "INF", "Infinity", "1e309", "-1e400", std::string(10000, '9')};

using NumberEntryTest = ConverterWindowTest;

TEST_F(NumberEntryTest, NonFiniteInputIsAskedForOnceAndTheLastValueKept) {
    OpenFixture();
    Choose(IDC_CATEGORY, "Length");
    Choose(IDC_OUTPUT_UNIT, "inch");
    Type(IDC_INPUT_VALUE, "2");
    Focus(IDC_OUTPUT_UNIT);
    ASSERT_EQ(Text(IDC_OUTPUT_VALUE), "78.740157480315");
    for (const std::string& text : kNotNumbers) {
        SCOPED_TRACE(text.substr(0, 12));
        boxes.Clear();
        Type(IDC_INPUT_VALUE, text);
        PressKey(VK_RETURN);
        EXPECT_EQ(boxes.Shown(), std::vector<ShownMessageBox>{kNumberPrompt});
        EXPECT_EQ(Text(IDC_INPUT_VALUE), "2");
        EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "78.740157480315");
    }
}

TEST_F(NumberEntryTest, AnAmountThatIsNoNumberIsAskedForOnceOnEnter) {
    OpenFixture();
    Choose(IDC_CATEGORY, "Speed");
    Type(IDC_INPUT_VALUE, "100");
    Type(IDC_INPUT_AMOUNT, "2");
    Focus(IDC_INPUT_VALUE);
    const std::string before = Text(IDC_OUTPUT_VALUE);
    for (const std::string& text : {std::string("abc"), std::string("nan"), std::string("1e309")}) {
        SCOPED_TRACE(text);
        boxes.Clear();
        Type(IDC_INPUT_AMOUNT, text);
        PressKey(VK_RETURN);
        EXPECT_EQ(boxes.Shown(), std::vector<ShownMessageBox>{kNumberPrompt});
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(hwnd, IDC_INPUT_AMOUNT));
        EXPECT_EQ(Text(IDC_OUTPUT_VALUE), before);
    }
}

TEST_F(NumberEntryTest, AUnitWhoseValueIsNotANumberIsToldOnceAndNoResultShown) {
    UnitDatabase source;
    test_database::AddNonFiniteLength(source);
    Open(source);
    Choose(IDC_CATEGORY, "Length");
    Choose(IDC_OUTPUT_UNIT, "inch");
    ASSERT_EQ(Text(IDC_OUTPUT_VALUE), "39.3700787401575");
    ASSERT_EQ(boxes.Shown(), kNoBoxes);

    // Either side, directly or further along the way; an infinite output
    // unit would otherwise show 0.
    const struct {
        int selector;
        const char* unit;
    } steps[] = {
        {IDC_INPUT_UNIT, "broken"}, {IDC_INPUT_UNIT, "endless"}, {IDC_INPUT_UNIT, "via broken"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.unit);
        boxes.Clear();
        Choose(step.selector, step.unit);
        EXPECT_EQ(boxes.Shown(), std::vector<ShownMessageBox>{kNotANumber});
        EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "");
    }
    boxes.Clear();
    Choose(IDC_INPUT_UNIT, "metre");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "39.3700787401575");
    for (const char* unit : {"endless", "broken"}) {
        SCOPED_TRACE(unit);
        boxes.Clear();
        Choose(IDC_OUTPUT_UNIT, unit);
        EXPECT_EQ(boxes.Shown(), std::vector<ShownMessageBox>{kNotANumber});
        EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "");
    }
    // Enter with the output empty converts without asking for a number.
    boxes.Clear();
    Choose(IDC_OUTPUT_UNIT, "inch");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "39.3700787401575");
    Focus(IDC_INPUT_VALUE);
    PressKey(VK_RETURN);
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
}

// What people type: arithmetic and mixed numbers, read on Enter or when the
// focus leaves; the field then shows the value it stood for.
TEST_F(NumberEntryTest, ArithmeticAndMixedNumbersConvertAndShowTheirValue) {
    OpenFixture();
    Choose(IDC_CATEGORY, "Length");
    Choose(IDC_INPUT_UNIT, "inch");
    Choose(IDC_OUTPUT_UNIT, "foot");
    struct Case {
        const char* typed;
        bool enter;  // else the focus moves on
        const char* shown;
        const char* output;
    };
    const Case cases[] = {
        {"3/8", true, "0.375", "0.03125"},
        {"5 3/8", false, "5.375", "0.447916666666667"},
        {"2*(3+4)", true, "14", "1.16666666666667"},
        {"-1/4", false, "-0.25", "-0.0208333333333333"},
        {"1.5+0.5", true, "2", "0.166666666666667"},
        {" 12 ", true, "12", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(IDC_INPUT_VALUE, c.typed);
        if (c.enter) {
            PressKey(VK_RETURN);
        } else {
            Focus(IDC_OUTPUT_UNIT);
        }
        EXPECT_EQ(Text(IDC_INPUT_VALUE), c.shown);
        EXPECT_EQ(Text(IDC_OUTPUT_VALUE), c.output);
    }
    EXPECT_EQ(boxes.Shown(), kNoBoxes);

    // Arithmetic without a value is asked for once, the focus back in the
    // field and the last value kept.
    for (const char* typed : {"1/0", "5 3/0", "2*(3+4", "1e308*10", "3 / 8 x", "1,5"}) {
        SCOPED_TRACE(typed);
        boxes.Clear();
        Type(IDC_INPUT_VALUE, typed);
        PressKey(VK_RETURN);
        EXPECT_EQ(boxes.Shown(), std::vector<ShownMessageBox>{kNumberPrompt});
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(hwnd, IDC_INPUT_VALUE));
        EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "1");
    }
}

TEST_F(NumberEntryTest, TheAmountsReadArithmeticToo) {
    OpenFixture();
    Choose(IDC_CATEGORY, "Speed");
    Type(IDC_INPUT_VALUE, "3");
    Type(IDC_INPUT_AMOUNT, "1/2");
    Type(IDC_OUTPUT_AMOUNT, "2*5");
    PressKey(VK_RETURN);
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
    EXPECT_EQ(Text(IDC_INPUT_AMOUNT), "0.5");
    EXPECT_EQ(Text(IDC_OUTPUT_AMOUNT), "10");
    // 3 metres per half a second are 60 metres per 10 seconds.
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "60");
}

// The user's decimal comma, followed while the window is open; the point
// keeps working and values the window writes keep their point.
TEST_F(NumberEntryTest, TheUsersDecimalCommaIsReadAfterTheSettingChanges) {
    OpenFixture();
    Choose(IDC_CATEGORY, "Length");
    Choose(IDC_INPUT_UNIT, "foot");
    Choose(IDC_OUTPUT_UNIT, "inch");
    Type(IDC_INPUT_VALUE, "1,5");
    PressKey(VK_RETURN);
    EXPECT_EQ(boxes.Shown(), std::vector<ShownMessageBox>{kNumberPrompt}) << "a point locale";
    boxes.Clear();
    {
        UserNumberFormatSetting comma(L",", L".");
        ASSERT_TRUE(comma.IsSet());
        ASSERT_EQ(UserNumberFormatSetting::RegistryDecimal(), L",");
        SendRegionalSettingsChange(hwnd);
        for (const char* typed : {"1,5", "1.5", "3/2", "1 1/2", "0,75*2"}) {
            SCOPED_TRACE(typed);
            Type(IDC_INPUT_VALUE, "1");
            PressKey(VK_RETURN);
            Type(IDC_INPUT_VALUE, typed);
            PressKey(VK_RETURN);
            EXPECT_EQ(Text(IDC_INPUT_VALUE), "1.5");
            EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "18");
        }
        EXPECT_EQ(boxes.Shown(), kNoBoxes);
        // The grouping separator is not a decimal point.
        Type(IDC_INPUT_VALUE, "1.500,5");
        PressKey(VK_RETURN);
        EXPECT_EQ(boxes.Shown(), std::vector<ShownMessageBox>{kNumberPrompt});
        boxes.Clear();
    }
    SendRegionalSettingsChange(hwnd);
    Type(IDC_INPUT_VALUE, "2,5");
    PressKey(VK_RETURN);
    EXPECT_EQ(boxes.Shown(), std::vector<ShownMessageBox>{kNumberPrompt}) << "back to the point";
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "18");
}

// Where the locale writes decimals with a comma and groups thousands with the
// point, "1.500" may mean fifteen hundred: typed, it is asked for and never
// read as 1.5. The comma and a point that cannot group ("1.5") are decimal
// points, and the values the window writes itself ("1.234") read back as
// written whenever it converts again, Swap included.
TEST_F(NumberEntryTest, WhereThePointGroupsThousandsATypedPointThatMayGroupIsAskedFor) {
    OpenFixture();
    Choose(IDC_CATEGORY, "Length");
    Choose(IDC_INPUT_UNIT, "metre");
    Choose(IDC_OUTPUT_UNIT, "metre");
    Choose(IDC_OUTPUT_PREFIX, "kilo");
    {
        UserNumberFormatSetting german(L",", L".");
        ASSERT_TRUE(german.IsSet());
        SendRegionalSettingsChange(hwnd);
        Type(IDC_INPUT_VALUE, "2");
        PressKey(VK_RETURN);
        ASSERT_EQ(Text(IDC_OUTPUT_VALUE), "0.002");
        for (const char* typed : {"1.500", "12.345.678", "2*1.000", "1.500,5"}) {
            SCOPED_TRACE(typed);
            boxes.Clear();
            Type(IDC_INPUT_VALUE, typed);
            PressKey(VK_RETURN);
            EXPECT_EQ(boxes.Shown(), std::vector<ShownMessageBox>{kNumberPrompt});
            EXPECT_EQ(::GetFocus(), ::GetDlgItem(hwnd, IDC_INPUT_VALUE));
            EXPECT_EQ(Text(IDC_INPUT_VALUE), "2");
            EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "0.002");
        }
        boxes.Clear();
        struct Case {
            const char* typed;
            const char* input;
            const char* output;
        };
        for (const Case& c :
             {Case{"1,5", "1.5", "0.0015"}, Case{"3.14159", "3.14159", "0.00314159"},
              Case{"1.5E+006", "1500000", "1500"}}) {
            SCOPED_TRACE(c.typed);
            Type(IDC_INPUT_VALUE, c.typed);
            PressKey(VK_RETURN);
            EXPECT_EQ(Text(IDC_INPUT_VALUE), c.input);
            EXPECT_EQ(Text(IDC_OUTPUT_VALUE), c.output);
        }
        EXPECT_EQ(boxes.Shown(), kNoBoxes);

        // 1234 metres are 1.234 km; the window converts again, and Swap makes
        // "1.234" (km) the input, which reads back as 1.234 on every conversion.
        Type(IDC_INPUT_VALUE, "1234");
        PressKey(VK_RETURN);
        ASSERT_EQ(Text(IDC_OUTPUT_VALUE), "1.234");
        PressKey(VK_RETURN);
        EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "1.234");
        ::SendMessageA(hwnd, WM_COMMAND, ID_MAIN_SWAP, 0);
        PumpMessages();
        ASSERT_EQ(Text(IDC_INPUT_VALUE), "1.234");
        EXPECT_EQ(SelectedText(IDC_INPUT_PREFIX), "kilo");
        EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "1234");
        Focus(IDC_INPUT_VALUE);
        PressKey(VK_RETURN);
        EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "1234");
        Choose(IDC_OUTPUT_PREFIX, "milli");
        EXPECT_EQ(Text(IDC_INPUT_VALUE), "1.234");
        EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "1234000");
        EXPECT_EQ(boxes.Shown(), kNoBoxes);
        // Typed over, the same kind of text is asked for again.
        Type(IDC_INPUT_VALUE, "4.321");
        PressKey(VK_RETURN);
        EXPECT_EQ(boxes.Shown(), std::vector<ShownMessageBox>{kNumberPrompt});
        EXPECT_EQ(Text(IDC_INPUT_VALUE), "1.234");
        EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "1234000");
        boxes.Clear();
    }
    SendRegionalSettingsChange(hwnd);
    Type(IDC_INPUT_VALUE, "1.500");
    PressKey(VK_RETURN);
    EXPECT_EQ(boxes.Shown(), kNoBoxes) << "back to the point";
    // 1.5 km (Swap left kilometres in the input) in millimetres.
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "1500000");
}

}  // namespace
