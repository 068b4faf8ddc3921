// The real program converting: QuillonConverter.exe started from the
// distribution folder (QUILLON_DIST_WIN), driven from this process as a user
// would drive it: "Temperature" chosen, 100 typed, Celsius in, Fahrenheit out.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "resources/resource.h"
#include "tests/win/support/message_box_watcher.h"
#include "tests/win/support/remote_program.h"

namespace {

TEST(ConvertingEndToEnd, OneHundredCelsiusShowsAs212Fahrenheit) {
    const std::string folder = DistributionFolder();
    ASSERT_FALSE(folder.empty()) << "QUILLON_DIST_WIN names the folder the program runs from";
    RemoteProgram program;
    std::string error;
    ASSERT_TRUE(program.Start(folder, error)) << error;
    HWND shown = program.WaitForWindow(
        [](HWND hwnd) { return IsMessageBoxWindow(hwnd) || ::GetDlgItem(hwnd, IDC_CATEGORY); });
    ASSERT_NE(shown, nullptr) << "no main window within 15 s";
    ASSERT_FALSE(IsMessageBoxWindow(shown)) << "the program showed a message";
    HWND window = shown;

    ASSERT_TRUE(RemoteChoose(window, IDC_CATEGORY, "Temperature"));
    ASSERT_TRUE(RemoteChoose(window, IDC_INPUT_UNIT,
                             "Celsius(\xB0"
                             "C)"));
    ::SendMessageW(::GetDlgItem(window, IDC_INPUT_VALUE), WM_SETTEXT, 0,
                   reinterpret_cast<LPARAM>(L"100"));
    ASSERT_TRUE(RemoteChoose(window, IDC_OUTPUT_UNIT,
                             "Fahrenheit (\xB0"
                             "F)"));

    EXPECT_EQ(RemoteText(::GetDlgItem(window, IDC_OUTPUT_VALUE)), "212");
    EXPECT_EQ(RemoteText(::GetDlgItem(window, IDC_DEFINITION_LABEL)),
              "Fahrenheit (\xB0"
              "F)");

    // Enter converts again and leaves the program running.
    ::SendMessageW(::GetDlgItem(window, IDC_INPUT_VALUE), WM_SETTEXT, 0,
                   reinterpret_cast<LPARAM>(L"-40"));
    ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(RemoteText(::GetDlgItem(window, IDC_OUTPUT_VALUE)), "-40");
    EXPECT_TRUE(program.IsRunning());

    ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    DWORD exitCode = 1;
    EXPECT_TRUE(program.WaitForExit(15000, exitCode));
}

// The clipboard's text, read by this process; "" when it holds none.
std::string ClipboardText() {
    std::string text;
    if (!::OpenClipboard(nullptr)) return text;
    if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
        if (const char* bytes = static_cast<const char*>(::GlobalLock(data))) {
            text = bytes;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

void EmptyTheClipboard() {
    if (!::OpenClipboard(nullptr)) return;
    ::EmptyClipboard();
    ::CloseClipboard();
}

// The keys pressed together as a user presses them: through the system's
// input, to whichever control of the foreground window has the focus.
void PressShortcut(const std::vector<BYTE>& keys) {
    for (BYTE key : keys) ::keybd_event(key, 0, 0, 0);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        ::keybd_event(*key, 0, KEYEVENTF_KEYUP, 0);
    }
}

TEST(ConvertingEndToEnd, SwapAndCopyResultFromTheMenuAndTheKeyboard) {
    const std::string folder = DistributionFolder();
    ASSERT_FALSE(folder.empty()) << "QUILLON_DIST_WIN names the folder the program runs from";
    RemoteProgram program;
    std::string error;
    ASSERT_TRUE(program.Start(folder, error)) << error;
    HWND window = program.WaitForWindow([](HWND hwnd) { return ::GetDlgItem(hwnd, IDC_CATEGORY); });
    ASSERT_NE(window, nullptr) << "no main window within 15 s";
    const std::string celsius =
        "Celsius(\xB0"
        "C)";
    const std::string fahrenheit =
        "Fahrenheit (\xB0"
        "F)";
    ASSERT_TRUE(RemoteChoose(window, IDC_CATEGORY, "Temperature"));
    ASSERT_TRUE(RemoteChoose(window, IDC_INPUT_UNIT, celsius));
    ::SendMessageW(::GetDlgItem(window, IDC_INPUT_VALUE), WM_SETTEXT, 0,
                   reinterpret_cast<LPARAM>(L"100"));
    ASSERT_TRUE(RemoteChoose(window, IDC_OUTPUT_UNIT, fahrenheit));
    ASSERT_EQ(RemoteText(::GetDlgItem(window, IDC_OUTPUT_VALUE)), "212");

    // From the menu: Copy Result, then Swap reads the pair the other way round.
    EmptyTheClipboard();
    ::SendMessageW(window, WM_COMMAND, ID_MAIN_COPY_RESULT, 0);
    EXPECT_EQ(ClipboardText(), "212 " + fahrenheit);
    ::SendMessageW(window, WM_COMMAND, ID_MAIN_SWAP, 0);
    EXPECT_EQ(RemoteComboSelection(::GetDlgItem(window, IDC_INPUT_UNIT)), fahrenheit);
    EXPECT_EQ(RemoteComboSelection(::GetDlgItem(window, IDC_OUTPUT_UNIT)), celsius);
    EXPECT_EQ(RemoteText(::GetDlgItem(window, IDC_INPUT_VALUE)), "212");
    EXPECT_EQ(RemoteText(::GetDlgItem(window, IDC_OUTPUT_VALUE)), "100");

    // From the keyboard, with the focus in a control of the window.
    ::SetForegroundWindow(window);
    ASSERT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == window; }));
    EmptyTheClipboard();
    PressShortcut({VK_CONTROL, VK_SHIFT, 'C'});
    EXPECT_TRUE(WaitUntil([] { return !ClipboardText().empty(); }));
    EXPECT_EQ(ClipboardText(), "100 " + celsius);
    PressShortcut({VK_CONTROL, VK_SHIFT, 'X'});
    EXPECT_TRUE(WaitUntil(
        [&] { return RemoteComboSelection(::GetDlgItem(window, IDC_INPUT_UNIT)) == celsius; }));
    EXPECT_EQ(RemoteText(::GetDlgItem(window, IDC_INPUT_VALUE)), "100");
    EXPECT_EQ(RemoteText(::GetDlgItem(window, IDC_OUTPUT_VALUE)), "212");
    PressShortcut({VK_CONTROL, 'R'});
    EXPECT_NE(program.WaitForCaption("Show All Results - Quillon Unit Converter"), nullptr);

    ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    DWORD exitCode = 1;
    EXPECT_TRUE(program.WaitForExit(15000, exitCode));
}

}  // namespace
