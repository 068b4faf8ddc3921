// The real program: QuillonConverter.exe started from the distribution folder
// (QUILLON_DIST_WIN) shows the categories of that folder's data.qvx and ends
// when its window is closed.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "resources/resource.h"
#include "tests/win/support/remote_program.h"

namespace {

TEST(EndToEnd, ProgramShowsTheFactoryCategoriesAndEndsWhenClosed) {
    const std::string folder = DistributionFolder();
    ASSERT_FALSE(folder.empty()) << "QUILLON_DIST_WIN names the folder the program runs from";
    const std::vector<std::string> expected = FactoryCategoryNames(folder);
    ASSERT_FALSE(expected.empty()) << "no readable data.qvx with categories in " << folder;

    RemoteProgram program;
    HWND window = nullptr;
    ASSERT_TRUE(StartAndWaitForMainWindow(program, folder, window));

    EXPECT_EQ(RemoteText(window), "Quillon Unit Converter");
    HWND categories = ::GetDlgItem(window, IDC_CATEGORY);
    EXPECT_EQ(RemoteComboItems(categories), expected);
    EXPECT_EQ(::SendMessageW(categories, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(RemoteText(::GetDlgItem(window, IDC_STATUS)), "Database: Original( data.qvx)");

    DWORD exitCode = 1;
    ASSERT_TRUE(CloseAndWaitForExit(program, window, exitCode))
        << "the program did not end after its window was closed";
    EXPECT_EQ(exitCode, 0u);
}

}  // namespace
