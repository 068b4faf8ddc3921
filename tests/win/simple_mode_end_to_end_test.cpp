// The real program converting: QuillonConverter.exe started from the
// distribution folder (QUILLON_DIST_WIN), driven from this process as a user
// would drive it: "Temperature" chosen, 100 typed, Celsius in, Fahrenheit out.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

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

}  // namespace
