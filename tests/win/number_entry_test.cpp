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

}  // namespace
