// The real program: QuillonConverter.exe started from the distribution folder
// (QUILLON_DIST_WIN) shows the categories of that folder's data.qvx and ends
// when its window is closed.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "resources/resource.h"
#include "store/qvx_file.h"
#include "store/unit_database.h"
#include "tests/win/support/message_box_watcher.h"
#include "tests/win/support/remote_program.h"

namespace {

TEST(EndToEnd, ProgramShowsTheFactoryCategoriesAndEndsWhenClosed) {
    const std::string folder = DistributionFolder();
    ASSERT_FALSE(folder.empty()) << "QUILLON_DIST_WIN names the folder the program runs from";

    UnitDatabase factory;
    ASSERT_EQ(ReadDatabase(factory, folder + "\\data.qvx"), 1)
        << "no readable data.qvx in " << folder;
    std::vector<std::string> expected;
    for (const auto& category : factory.categories) expected.push_back(category->name);
    ASSERT_FALSE(expected.empty());

    RemoteProgram program;
    std::string error;
    ASSERT_TRUE(program.Start(folder, error)) << error;
    // The main window, or a message box telling why there is none.
    HWND shown = program.WaitForWindow(
        [](HWND hwnd) { return IsMessageBoxWindow(hwnd) || ::GetDlgItem(hwnd, IDC_CATEGORY); });
    ASSERT_NE(shown, nullptr) << "no main window within 15 s";
    ASSERT_FALSE(IsMessageBoxWindow(shown))
        << "the program showed a message: " << RemoteText(::GetDlgItem(shown, 0xFFFF));
    HWND window = shown;

    EXPECT_EQ(RemoteText(window), "Quillon Unit Converter");
    HWND categories = ::GetDlgItem(window, IDC_CATEGORY);
    EXPECT_EQ(RemoteComboItems(categories), expected);
    EXPECT_EQ(::SendMessageW(categories, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(RemoteText(::GetDlgItem(window, IDC_STATUS)), "Database: Original( data.qvx)");

    ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    DWORD exitCode = 1;
    ASSERT_TRUE(program.WaitForExit(15000, exitCode))
        << "the program did not end after its window was closed";
    EXPECT_EQ(exitCode, 0u);
}

}  // namespace
