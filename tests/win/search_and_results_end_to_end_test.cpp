// Both lookup windows in the real program: QuillonConverter.exe started from
// the distribution folder (QUILLON_DIST_WIN) with its factory database, driven
// from outside through its menu and with keys posted to its controls, which
// its own message loop then handles.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "convert/number_text.h"
#include "convert/search_list.h"
#include "resources/resource.h"
#include "store/qvx_file.h"
#include "store/unit_database.h"
#include "tests/win/support/remote_program.h"

using namespace quillon;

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
    HWND window = nullptr;
    ASSERT_TRUE(StartAndWaitForMainWindow(program, folder, window));

    ASSERT_TRUE(RemoteChoose(window, IDC_CATEGORY, category.name));

    // Show All Results from the menu: every entry of the category.
    HWND results = nullptr;
    ASSERT_TRUE(
        OpenFromMenu(program, window, ID_MAIN_SHOW_ALL_RESULTS, kShowAllResultsCaption, results));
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
    HWND box = nullptr;
    ASSERT_TRUE(OpenFromMenu(program, window, ID_MAIN_SEARCH_ITEM, kSearchBoxCaption, box));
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

    DWORD exitCode = 1;
    EXPECT_TRUE(CloseAndWaitForExit(program, window, exitCode)) << "the program did not end";
}

// A line of the results list as a spreadsheet row: "value  unit" and
// "value  - variant - unit" become the value, a tab and the rest, with CRLF.
std::string RowOf(const std::string& line) {
    const size_t gap = line.find("  ");
    if (gap == std::string::npos) return "(no value in '" + line + "')";
    std::string unit = line.substr(gap + 2);
    if (unit.starts_with("- ")) unit.erase(0, 2);
    return line.substr(0, gap) + "\t" + unit + "\r\n";
}

std::string RowsOf(const std::vector<std::string>& lines, const std::vector<size_t>& picked) {
    std::string rows;
    for (size_t i : picked) rows += RowOf(lines[i]);
    return rows;
}

// Copied rows with each value as the list shows it, rounded to six digits: a
// row carries the 15 of the main window.
std::string AsListed(const std::string& rows) {
    std::string listed;
    size_t start = 0;
    while (start < rows.size()) {
        size_t end = rows.find("\r\n", start);
        if (end == std::string::npos) end = rows.size();
        const std::string row = rows.substr(start, end - start);
        const size_t tab = row.find('\t');
        if (tab == std::string::npos) return "(no tab in '" + row + "')";
        const std::string value = row.substr(0, tab);
        char* stop = nullptr;
        const double number = std::strtod(value.c_str(), &stop);
        const bool isNumber = !value.empty() && *stop == '\0';
        listed += (isNumber ? FormatResult(number) : value) + row.substr(tab) + "\r\n";
        start = end + 2;
    }
    return listed;
}

// Chooses the item with that mnemonic in the program's context menu, once it is up.
bool ChooseFromContextMenu(const RemoteProgram& program, BYTE mnemonic) {
    HWND menu = program.WaitForWindow([](HWND hwnd) {
        wchar_t name[16] = {};
        ::GetClassNameW(hwnd, name, 16);
        return std::wstring(name) == L"#32768";
    });
    if (!menu) return false;
    PressShortcut({mnemonic});
    return WaitUntil([&] { return !::IsWindowVisible(menu); });
}

// The results list copied for a spreadsheet, read back from the clipboard by
// this process: Ctrl+C copies the selected lines, Ctrl+A selects them all, the
// list's context menu (Shift+F10, or a right click, which selects the line
// under the pointer) has Copy and Copy all.
TEST(LookupEndToEnd, ResultLinesCopyAsRowsForASpreadsheet) {
    RemoteProgram program;
    HWND window = nullptr;
    ASSERT_TRUE(StartFromDistribution(program, window));
    ASSERT_TRUE(ConvertHundredCelsius(window));
    HWND results = nullptr;
    ASSERT_TRUE(
        OpenFromMenu(program, window, ID_MAIN_SHOW_ALL_RESULTS, kShowAllResultsCaption, results));
    HWND list = ::GetDlgItem(results, IDC_RESULTS_LIST);
    const std::vector<std::string> lines = RemoteListLines(list);
    ASSERT_GE(lines.size(), 3u);
    std::vector<size_t> all(lines.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = i;
    EXPECT_NE(RowsOf(lines, all).find("212\t" + kFahrenheitName + "\r\n"), std::string::npos)
        << RowsOf(lines, all);

    ::SetForegroundWindow(results);
    ASSERT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == results; }));
    ::SendMessageW(results, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(list), TRUE);

    // Ctrl+C: the selected lines, in list order.
    ::SendMessageW(list, LB_SETSEL, TRUE, 2);
    ::SendMessageW(list, LB_SETSEL, TRUE, 0);
    EmptyTheClipboard();
    PressShortcut({VK_CONTROL, 'C'});
    EXPECT_TRUE(WaitUntil([] { return !ClipboardText().empty(); }));
    EXPECT_EQ(AsListed(ClipboardText()), RowsOf(lines, {0, 2}));

    // Copy all from the context menu, opened from the keyboard.
    EmptyTheClipboard();
    PressShortcut({VK_SHIFT, VK_F10});
    EXPECT_TRUE(ChooseFromContextMenu(program, 'A')) << "no context menu";
    EXPECT_TRUE(WaitUntil([] { return !ClipboardText().empty(); }));
    EXPECT_EQ(AsListed(ClipboardText()), RowsOf(lines, all));

    // A right click on line 1, outside the selection: Copy takes that line alone.
    const LRESULT height = ::SendMessageW(list, LB_GETITEMHEIGHT, 0, 0);
    const LRESULT top = ::SendMessageW(list, LB_GETTOPINDEX, 0, 0);
    POINT point{10, static_cast<LONG>((1 - top) * height + height / 2)};
    ::ClientToScreen(list, &point);
    ::SetCursorPos(point.x, point.y);
    EmptyTheClipboard();
    ::mouse_event(MOUSEEVENTF_RIGHTDOWN, 0, 0, 0, 0);
    ::mouse_event(MOUSEEVENTF_RIGHTUP, 0, 0, 0, 0);
    EXPECT_TRUE(ChooseFromContextMenu(program, 'C')) << "no context menu";
    EXPECT_TRUE(WaitUntil([] { return !ClipboardText().empty(); }));
    EXPECT_EQ(AsListed(ClipboardText()), RowsOf(lines, {1}));
    EXPECT_EQ(::SendMessageW(list, LB_GETSELCOUNT, 0, 0), 1);

    // Ctrl+A, then Ctrl+C: every line.
    EmptyTheClipboard();
    PressShortcut({VK_CONTROL, 'A'});
    PressShortcut({VK_CONTROL, 'C'});
    EXPECT_TRUE(WaitUntil([] { return !ClipboardText().empty(); }));
    EXPECT_EQ(AsListed(ClipboardText()), RowsOf(lines, all));

    DWORD exitCode = 1;
    EXPECT_TRUE(CloseAndWaitForExit(program, window, exitCode));
}

// What is pasted keeps the precision the main window shows: the list shows
// six digits, Ctrl+C and Copy all put 15 on the clipboard, read back by this
// process. 1 mile in kilometres is 1.609344, listed as 1.60934.
TEST(LookupEndToEnd, CopiesCarryEachValueWithFifteenDigits) {
    RemoteProgram program;
    HWND window = nullptr;
    ASSERT_TRUE(StartFromDistribution(program, window));
    ASSERT_TRUE(RemoteChoose(window, IDC_CATEGORY, "Length"));
    ASSERT_TRUE(RemoteChoose(window, IDC_INPUT_UNIT, "mile (mi)"));
    HWND results = nullptr;
    ASSERT_TRUE(
        OpenFromMenu(program, window, ID_MAIN_SHOW_ALL_RESULTS, kShowAllResultsCaption, results));
    HWND list = ::GetDlgItem(results, IDC_RESULTS_LIST);
    const std::vector<std::string> lines = RemoteListLines(list);
    int kilometre = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == "1.60934  - kilometre (km) - metre (m)") kilometre = static_cast<int>(i);
    }
    ASSERT_GE(kilometre, 0) << testing::PrintToString(lines);

    ::SetForegroundWindow(results);
    ASSERT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == results; }));
    ::SendMessageW(results, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(list), TRUE);
    ::SendMessageW(list, LB_SETSEL, FALSE, -1);
    ::SendMessageW(list, LB_SETSEL, TRUE, kilometre);
    EmptyTheClipboard();
    PressShortcut({VK_CONTROL, 'C'});
    EXPECT_TRUE(WaitUntil([] { return !ClipboardText().empty(); }));
    EXPECT_EQ(ClipboardText(), "1.609344\tkilometre (km) - metre (m)\r\n");

    EmptyTheClipboard();
    PressShortcut({VK_SHIFT, VK_F10});
    EXPECT_TRUE(ChooseFromContextMenu(program, 'A')) << "no context menu";
    EXPECT_TRUE(WaitUntil([] { return !ClipboardText().empty(); }));
    const std::string all = ClipboardText();
    for (const char* row : {"1.609344\tkilometre (km) - metre (m)\r\n", "1760\tyard (yd)\r\n",
                            "5280\tfoot (ft)\r\n", "0.868976241900648\tnautical mile (NM)\r\n"}) {
        EXPECT_NE(all.find(row), std::string::npos) << row << " not in\n" << all;
    }

    DWORD exitCode = 1;
    EXPECT_TRUE(CloseAndWaitForExit(program, window, exitCode));
}

}  // namespace
