// The keyboard focus in the real program (QuillonConverter.exe from the
// distribution folder, factory database) under real key presses: a command
// that disables the control with the focus hands the focus on, so that Tab
// still moves.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "convert/search_list.h"
#include "resources/resource.h"
#include "store/qvx_file.h"
#include "store/unit_database.h"
#include "tests/win/support/remote_program.h"

using namespace quillon;

namespace {

// The program's control with the focus (an editable box for its edit field).
HWND RemoteFocus(const RemoteProgram& program, HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (!::GetGUIThreadInfo(program.ThreadId(), &info)) return nullptr;
    HWND focus = info.hwndFocus;
    while (focus && ::GetParent(focus) != window) focus = ::GetParent(focus);
    return focus;
}

// A simple category of the factory database with a unit that has prefixes
// and one that has none; all null when there is none.
struct PrefixPair {
    const CategoryNode* category = nullptr;
    const UnitNode* withPrefixes = nullptr;
    const UnitNode* without = nullptr;
};

// Whether the unit without prefixes must have a plain ASCII name, one a test
// can type.
bool AnyName(const std::string&) {
    return true;
}
bool TypeableName(const std::string& name) {
    if (name.empty()) return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c >= 0x7F) return false;
    }
    return true;
}

PrefixPair FindPrefixPair(const UnitDatabase& factory,
                          bool (*withoutNameFits)(const std::string&)) {
    for (const auto& candidate : factory.categories) {
        if (candidate->isBasic == 0) continue;
        PrefixPair pair;
        for (const auto& unit : candidate->units) {
            if (!unit->variants.empty() && !pair.withPrefixes) pair.withPrefixes = unit.get();
            if (unit->variants.empty() && withoutNameFits(unit->name) && !pair.without) {
                pair.without = unit.get();
            }
        }
        if (pair.withPrefixes && pair.without) {
            pair.category = candidate.get();
            return pair;
        }
    }
    return {};
}

TEST(KeyboardFocusEndToEnd, SwapThatDisablesTheFocusedPrefixBoxMovesTheFocusOn) {
    const std::string folder = DistributionFolder();
    ASSERT_FALSE(folder.empty()) << "QUILLON_DIST_WIN names the folder the program runs from";
    UnitDatabase factory;
    ASSERT_EQ(ReadDatabase(factory, folder + "\\data.qvx"), 1);
    // A simple category with a unit that has prefixes and one that has none.
    const PrefixPair pair = FindPrefixPair(factory, AnyName);
    ASSERT_NE(pair.category, nullptr);
    const CategoryNode* category = pair.category;
    const UnitNode* withPrefixes = pair.withPrefixes;
    const UnitNode* without = pair.without;

    RemoteProgram program;
    HWND window = nullptr;
    ASSERT_TRUE(StartAndWaitForMainWindow(program, folder, window));
    ASSERT_TRUE(RemoteChoose(window, IDC_CATEGORY, category->name));
    ASSERT_TRUE(RemoteChoose(window, IDC_INPUT_UNIT, without->name));
    ASSERT_TRUE(RemoteChoose(window, IDC_OUTPUT_UNIT, withPrefixes->name));
    HWND outputPrefix = ::GetDlgItem(window, IDC_OUTPUT_PREFIX);
    ASSERT_TRUE(::IsWindowEnabled(outputPrefix));
    ::SetForegroundWindow(window);
    ::PostMessageW(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(outputPrefix), TRUE);
    ASSERT_TRUE(WaitUntil([&] { return RemoteFocus(program, window) == outputPrefix; }));

    PressShortcut({VK_CONTROL, VK_SHIFT, 'X'});  // Swap

    ASSERT_TRUE(WaitUntil([&] { return !::IsWindowEnabled(outputPrefix); }));
    HWND next = ::GetNextDlgTabItem(window, outputPrefix, FALSE);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return RemoteFocus(program, window) == next; }))
        << "focus on " << RemoteFocus(program, window);
    // Tab goes on from there.
    PressShortcut({VK_TAB});
    EXPECT_TRUE(WaitUntil([&] {
        HWND now = RemoteFocus(program, window);
        return now && now != next && ::IsWindowEnabled(now);
    }));

    DWORD exitCode = 1;
    EXPECT_TRUE(CloseAndWaitForExit(program, window, exitCode));
}

TEST(KeyboardFocusEndToEnd, AHitTakenForTheFocusedPrefixBoxMovesTheFocusOn) {
    const std::string folder = DistributionFolder();
    ASSERT_FALSE(folder.empty()) << "QUILLON_DIST_WIN names the folder the program runs from";
    UnitDatabase factory;
    ASSERT_EQ(ReadDatabase(factory, folder + "\\data.qvx"), 1);
    // A simple category with a unit that has prefixes and one with a plain
    // ASCII name (to be typed) that has none.
    const PrefixPair pair = FindPrefixPair(factory, TypeableName);
    ASSERT_NE(pair.category, nullptr);
    const CategoryNode* category = pair.category;
    const UnitNode* withPrefixes = pair.withPrefixes;
    const UnitNode* without = pair.without;

    RemoteProgram program;
    HWND window = nullptr;
    ASSERT_TRUE(StartAndWaitForMainWindow(program, folder, window));
    ASSERT_TRUE(RemoteChoose(window, IDC_CATEGORY, category->name));
    ASSERT_TRUE(RemoteChoose(window, IDC_OUTPUT_UNIT, withPrefixes->name));
    HWND outputPrefix = ::GetDlgItem(window, IDC_OUTPUT_PREFIX);
    ASSERT_TRUE(::IsWindowEnabled(outputPrefix));
    ::SetForegroundWindow(window);
    ::PostMessageW(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(outputPrefix), TRUE);
    ASSERT_TRUE(WaitUntil([&] { return RemoteFocus(program, window) == outputPrefix; }));

    // Search Item: the unit without prefixes typed, its hit taken for the
    // output pair.
    HWND box = nullptr;
    ASSERT_TRUE(OpenFromMenu(program, window, ID_MAIN_SEARCH_ITEM, kSearchBoxCaption, box));
    HWND searchText = ::GetDlgItem(box, IDC_SEARCH_TEXT);
    HWND hitList = ::GetDlgItem(box, IDC_SEARCH_LIST);
    ::SendMessageW(box, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(searchText), TRUE);
    PostText(searchText, without->name);
    const std::string hitLine = FormatSearchHit({category->name, without->name, ""});
    int hit = -1;
    ASSERT_TRUE(WaitUntil([&] {
        const std::vector<std::string> lines = RemoteListLines(hitList);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == hitLine) hit = static_cast<int>(i);
        }
        return RemoteText(searchText) == without->name && hit >= 0;
    })) << "no hit line "
        << hitLine;
    ::SendMessageW(hitList, LB_SETCURSEL, static_cast<WPARAM>(hit), 0);
    ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDC_SEARCH_LIST, LBN_DBLCLK),
                   reinterpret_cast<LPARAM>(hitList));
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(box); })) << "the box stayed open";

    ASSERT_TRUE(WaitUntil([&] { return !::IsWindowEnabled(outputPrefix); }));
    HWND next = ::GetNextDlgTabItem(window, outputPrefix, FALSE);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return RemoteFocus(program, window) == next; }))
        << "focus on " << RemoteFocus(program, window);
    ::SetForegroundWindow(window);
    PressShortcut({VK_TAB});
    EXPECT_TRUE(WaitUntil([&] {
        HWND now = RemoteFocus(program, window);
        return now && now != next && ::IsWindowEnabled(now);
    }));

    DWORD exitCode = 1;
    EXPECT_TRUE(CloseAndWaitForExit(program, window, exitCode));
}

}  // namespace
