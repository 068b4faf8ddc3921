// Both lookup windows in the real program: QuillonConverter.exe started from
// the distribution folder (QUILLON_DIST_WIN) with its factory database, driven
// from outside through its menu and with keys posted to its controls, which
// its own message loop then handles.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "convert/search_list.h"
#include "resources/resource.h"
#include "store/qvx_file.h"
#include "store/unit_database.h"
#include "tests/win/support/remote_program.h"

namespace {

TEST(LookupEndToEnd, BothWindowsWorkFromTheMenuOfTheProgram) {
    const std::string folder = DistributionFolder();
    ASSERT_FALSE(folder.empty()) << "QUILLON_DIST_WIN names the folder the program runs from";
    UnitDatabase factory;
    ASSERT_EQ(ReadDatabase(factory, folder + "\\data.qvx"), 1);
    // The first simple category with units, and its number of results.
    int categoryIndex = -1;
    int entries = 0;
    for (const auto& category : factory.categories) {
        if (category->isBasic == 0 || category->units.empty()) continue;
        categoryIndex = category->id;
        for (const auto& unit : category->units) {
            entries += unit->variants.empty() ? 1 : unit->variantCount();
        }
        break;
    }
    ASSERT_GE(categoryIndex, 0);
    const CategoryNode& category = *FindCategory(factory, categoryIndex);
    // The last unit without variants whose name can be typed as plain ASCII.
    const UnitNode* typed = nullptr;
    for (const auto& unit : category.units) {
        bool ascii = !unit->name.empty();
        for (unsigned char c : unit->name) ascii = ascii && c >= 0x20 && c < 0x7F;
        if (ascii && unit->variants.empty()) typed = unit.get();
    }
    ASSERT_NE(typed, nullptr);
    const UnitNode& lastUnit = *typed;

    RemoteProgram program;
    std::string error;
    ASSERT_TRUE(program.Start(folder, error)) << error;
    HWND window = program.WaitForCaption("Quillon Unit Converter");
    ASSERT_NE(window, nullptr) << "no main window";

    HWND categories = ::GetDlgItem(window, IDC_CATEGORY);
    ::SendMessageW(categories, CB_SETCURSEL, static_cast<WPARAM>(categoryIndex), 0);
    ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_CATEGORY, CBN_SELENDOK),
                   reinterpret_cast<LPARAM>(categories));

    // Show All Results from the menu: every entry of the category.
    ::PostMessageW(window, WM_COMMAND, ID_MAIN_SHOW_ALL_RESULTS, 0);
    HWND results = program.WaitForCaption("Show All Results - Quillon Unit Converter");
    ASSERT_NE(results, nullptr) << "no Show All Results window";
    HWND resultList = ::GetDlgItem(results, IDC_RESULTS_LIST);
    EXPECT_EQ(::SendMessageW(resultList, LB_GETCOUNT, 0, 0), entries);
    EXPECT_EQ(RemoteText(::GetDlgItem(results, IDC_RESULTS_CATEGORY)),
              "Category selected: " + category.name);

    // Typing in its filter rebuilds it; Esc closes it.
    HWND filter = ::GetDlgItem(results, IDC_RESULTS_FILTER);
    ::SendMessageW(results, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(filter), TRUE);
    PostText(filter, "zzzz");
    EXPECT_TRUE(WaitUntil(
        [&] { return RemoteText(::GetDlgItem(results, IDC_LOOKUP_COUNT)) == "Found no items"; }));
    EXPECT_EQ(::SendMessageW(resultList, LB_GETCOUNT, 0, 0), 0);
    PostKey(filter, VK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(results); })) << "Esc did not close it";

    // Search Item from the menu: the last unit's name typed, its hit chosen.
    ::PostMessageW(window, WM_COMMAND, ID_MAIN_SEARCH_ITEM, 0);
    HWND box = program.WaitForCaption("Search Box - Quillon Unit Converter");
    ASSERT_NE(box, nullptr) << "no Search Box";
    HWND searchText = ::GetDlgItem(box, IDC_SEARCH_TEXT);
    HWND hitList = ::GetDlgItem(box, IDC_SEARCH_LIST);
    ::SendMessageW(box, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(searchText), TRUE);
    PostText(searchText, lastUnit.name);
    const std::string hitLine = FormatSearchHit({category.name, lastUnit.name, ""});
    int hit = -1;
    EXPECT_TRUE(WaitUntil([&] {
        const std::vector<std::string> lines = RemoteListLines(hitList);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == hitLine) hit = static_cast<int>(i);
        }
        return RemoteText(searchText) == lastUnit.name && hit >= 0;
    })) << "no hit line "
        << hitLine;
    ASSERT_GE(hit, 0);
    ::SendMessageW(hitList, LB_SETCURSEL, static_cast<WPARAM>(hit), 0);
    ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDC_SEARCH_LIST, LBN_DBLCLK),
                   reinterpret_cast<LPARAM>(hitList));
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(box); })) << "the box stayed open";
    // Nothing had the focus: the hit went into the input pair.
    EXPECT_TRUE(WaitUntil([&] {
        return RemoteComboSelection(::GetDlgItem(window, IDC_INPUT_UNIT)) == lastUnit.name;
    })) << RemoteComboSelection(::GetDlgItem(window, IDC_INPUT_UNIT));

    ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    DWORD exitCode = 1;
    EXPECT_TRUE(program.WaitForExit(15000, exitCode)) << "the program did not end";
}

}  // namespace
