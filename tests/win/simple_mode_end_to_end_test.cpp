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

// "30 mpg to L/100 km" in Compound mode, and Copy Result read back by this
// process: the value with the output rows it is in, as the result reads.
TEST(ConvertingEndToEnd, CopyResultOfACombinedOutputCarriesItsRows) {
    RemoteProgram program;
    HWND window = nullptr;
    ASSERT_TRUE(StartFromDistribution(program, window));
    const std::pair<int, const char*> choices[] = {
        {IDC_CATEGORY, "Fuel consumption"},           {IDC_INPUT_UNIT, "length per volume"},
        {IDC_INPUT_FIRST_UNIT, "mile (mi)"},          {IDC_INPUT_SECOND_UNIT, "US gallon (gal US)"},
        {IDC_OUTPUT_UNIT, "volume per length"},       {IDC_OUTPUT_FIRST_UNIT, "litre (L)"},
        {IDC_OUTPUT_FIRST_PREFIX, "litre (L)"},       {IDC_OUTPUT_SECOND_UNIT, "metre (m)"},
        {IDC_OUTPUT_SECOND_PREFIX, "kilometre (km)"},
    };
    for (const auto& [id, entry] : choices) {
        ASSERT_TRUE(RemoteChoose(window, id, entry)) << "no " << entry << " in " << id;
    }
    ::SendMessageW(::GetDlgItem(window, IDC_INPUT_VALUE), WM_SETTEXT, 0,
                   reinterpret_cast<LPARAM>(L"30"));
    ::SendMessageW(::GetDlgItem(window, IDC_OUTPUT_AMOUNT), WM_SETTEXT, 0,
                   reinterpret_cast<LPARAM>(L"100"));
    ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    ASSERT_EQ(RemoteText(::GetDlgItem(window, IDC_OUTPUT_VALUE)), "7.84048611111111");

    ::SetForegroundWindow(window);
    ASSERT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == window; }));
    EmptyTheClipboard();
    PressShortcut({VK_CONTROL, VK_SHIFT, 'C'});
    EXPECT_TRUE(WaitUntil([] { return !ClipboardText().empty(); }));
    EXPECT_EQ(ClipboardText(), "7.84048611111111 litre (L) per 100 kilometre (km)");

    DWORD exitCode = 1;
    EXPECT_TRUE(CloseAndWaitForExit(program, window, exitCode));
}

// A menu of the program, open on the screen.
bool WaitForOpenMenu(const RemoteProgram& program) {
    return program.WaitForWindow([](HWND hwnd) {
        wchar_t name[16] = {};
        ::GetClassNameW(hwnd, name, 16);
        return std::wstring(name) == L"#32768";
    }) != nullptr;
}

// The menus from the keyboard alone, as real key presses: Alt+M opens
// "Main", whose access key S chooses Search Item; Alt+H opens "Help", whose
// access key A chooses About; Alt+Space opens the system menu, whose access
// key T chooses Always on Top.
TEST(ConvertingEndToEnd, AltMAndAltHOpenTheMenusAndAccessKeysChooseTheirCommands) {
    RemoteProgram program;
    HWND window = nullptr;
    ASSERT_TRUE(StartFromDistribution(program, window));
    struct Case {
        BYTE menuKey;
        BYTE itemKey;
        std::string opens;
    };
    const Case cases[] = {
        {'M', 'S', kSearchBoxCaption},
        {'H', 'A', "About Quillon Unit Converter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opens);
        ::SetForegroundWindow(window);
        ASSERT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == window; }));
        PressShortcut({VK_MENU, c.menuKey});
        ASSERT_TRUE(WaitForOpenMenu(program)) << "Alt+" << c.menuKey << " opened no menu";
        PressShortcut({c.itemKey});
        HWND opened = program.WaitForCaption(c.opens);
        ASSERT_NE(opened, nullptr) << c.itemKey << " did not choose its command";
        ::SetForegroundWindow(opened);
        ASSERT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == opened; }));
        PressShortcut({VK_ESCAPE});
        EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(opened) || !::IsWindowVisible(opened); }));
    }

    // Alt+Space opens the system menu, whose access key T turns Always on Top
    // on and, chosen again, off.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        ::SetForegroundWindow(window);
        ASSERT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == window; }));
        PressShortcut({VK_MENU, VK_SPACE});
        ASSERT_TRUE(WaitForOpenMenu(program)) << "Alt+Space opened no menu";
        PressShortcut({'T'});
        EXPECT_TRUE(WaitUntil([&] {
            return ((::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0) == on;
        }));
    }

    DWORD exitCode = 1;
    EXPECT_TRUE(CloseAndWaitForExit(program, window, exitCode));
}

}  // namespace
