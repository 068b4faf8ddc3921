// The real program converting: QuillonConverter.exe started from the
// distribution folder (QUILLON_DIST_WIN), driven from this process as a user
// would drive it: "Temperature" chosen, 100 typed, Celsius in, Fahrenheit out.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "resources/resource.h"
#include "tests/win/support/remote_program.h"
#include "tests/win/support/user_number_format_setting.h"

namespace {

TEST(ConvertingEndToEnd, OneHundredCelsiusShowsAs212Fahrenheit) {
    RemoteProgram program;
    HWND window = nullptr;
    ASSERT_TRUE(StartFromDistribution(program, window));

    ASSERT_TRUE(ConvertHundredCelsius(window));
    EXPECT_EQ(RemoteText(::GetDlgItem(window, IDC_OUTPUT_VALUE)), "212");
    EXPECT_EQ(RemoteText(::GetDlgItem(window, IDC_DEFINITION_LABEL)), kFahrenheitName);

    // Enter converts again and leaves the program running.
    ::SendMessageW(::GetDlgItem(window, IDC_INPUT_VALUE), WM_SETTEXT, 0,
                   reinterpret_cast<LPARAM>(L"-40"));
    ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(RemoteText(::GetDlgItem(window, IDC_OUTPUT_VALUE)), "-40");
    EXPECT_TRUE(program.IsRunning());

    DWORD exitCode = 1;
    EXPECT_TRUE(CloseAndWaitForExit(program, window, exitCode));
}

TEST(ConvertingEndToEnd, SwapAndCopyResultFromTheMenuAndTheKeyboard) {
    RemoteProgram program;
    HWND window = nullptr;
    ASSERT_TRUE(StartFromDistribution(program, window));
    ASSERT_TRUE(ConvertHundredCelsius(window));
    ASSERT_EQ(RemoteText(::GetDlgItem(window, IDC_OUTPUT_VALUE)), "212");

    // From the menu: Copy Result, then Swap reads the pair the other way round.
    EmptyTheClipboard();
    ::SendMessageW(window, WM_COMMAND, ID_MAIN_COPY_RESULT, 0);
    EXPECT_EQ(ClipboardText(), "212 " + kFahrenheitName);
    ::SendMessageW(window, WM_COMMAND, ID_MAIN_SWAP, 0);
    EXPECT_EQ(RemoteComboSelection(::GetDlgItem(window, IDC_INPUT_UNIT)), kFahrenheitName);
    EXPECT_EQ(RemoteComboSelection(::GetDlgItem(window, IDC_OUTPUT_UNIT)), kCelsiusName);
    EXPECT_EQ(RemoteText(::GetDlgItem(window, IDC_INPUT_VALUE)), "212");
    EXPECT_EQ(RemoteText(::GetDlgItem(window, IDC_OUTPUT_VALUE)), "100");

    // From the keyboard, with the focus in a control of the window.
    ::SetForegroundWindow(window);
    ASSERT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == window; }));
    EmptyTheClipboard();
    PressShortcut({VK_CONTROL, VK_SHIFT, 'C'});
    EXPECT_TRUE(WaitUntil([] { return !ClipboardText().empty(); }));
    EXPECT_EQ(ClipboardText(), "100 " + kCelsiusName);
    PressShortcut({VK_CONTROL, VK_SHIFT, 'X'});
    EXPECT_TRUE(WaitUntil([&] {
        return RemoteComboSelection(::GetDlgItem(window, IDC_INPUT_UNIT)) == kCelsiusName;
    }));
    EXPECT_EQ(RemoteText(::GetDlgItem(window, IDC_INPUT_VALUE)), "100");
    EXPECT_EQ(RemoteText(::GetDlgItem(window, IDC_OUTPUT_VALUE)), "212");
    PressShortcut({VK_CONTROL, 'R'});
    EXPECT_NE(program.WaitForCaption(kShowAllResultsCaption), nullptr);

    DWORD exitCode = 1;
    EXPECT_TRUE(CloseAndWaitForExit(program, window, exitCode));
}

// The program started where the user's locale writes decimals with a comma
// (HKCU\Control Panel\International sDecimal ","): "8*12,5" is 100.
TEST(ConvertingEndToEnd, TheUsersDecimalCommaAndArithmeticInTheValue) {
    UserNumberFormatSetting comma(L",", L".");
    ASSERT_TRUE(comma.IsSet());
    ASSERT_EQ(UserNumberFormatSetting::RegistryDecimal(), L",");
    RemoteProgram program;
    HWND window = nullptr;
    ASSERT_TRUE(StartFromDistribution(program, window));
    ASSERT_TRUE(ConvertHundredCelsius(window));
    ASSERT_EQ(RemoteText(::GetDlgItem(window, IDC_OUTPUT_VALUE)), "212");

    // A value that did not read would put up a prompt and hold the window:
    // the wait is bounded.
    const struct {
        const wchar_t* typed;
        const char* input;
        const char* output;
    } cases[] = {{L"-40,0", "-40", "-40"}, {L"8*12,5", "100", "212"}, {L"-40.0", "-40", "-40"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        ::SendMessageW(::GetDlgItem(window, IDC_INPUT_VALUE), WM_SETTEXT, 0,
                       reinterpret_cast<LPARAM>(c.typed));
        DWORD_PTR result = 0;
        ASSERT_NE(::SendMessageTimeoutW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0,
                                        SMTO_NORMAL, 10000, &result),
                  0)
            << "the window did not answer: a prompt for a number?";
        EXPECT_EQ(RemoteText(::GetDlgItem(window, IDC_INPUT_VALUE)), c.input);
        EXPECT_EQ(RemoteText(::GetDlgItem(window, IDC_OUTPUT_VALUE)), c.output);
    }

    DWORD exitCode = 1;
    EXPECT_TRUE(CloseAndWaitForExit(program, window, exitCode));
}

}  // namespace
