// The keyboard focus in the real program (QuillonConverter.exe from the
// distribution folder, factory database) under real key presses: a command
// that disables the control with the focus hands the focus on, so that Tab
// still moves.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "resources/resource.h"
#include "store/qvx_file.h"
#include "store/unit_database.h"
#include "tests/win/support/remote_program.h"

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

TEST(KeyboardFocusEndToEnd, SwapThatDisablesTheFocusedPrefixBoxMovesTheFocusOn) {
    const std::string folder = DistributionFolder();
    ASSERT_FALSE(folder.empty()) << "QUILLON_DIST_WIN names the folder the program runs from";
    UnitDatabase factory;
    ASSERT_EQ(ReadDatabase(factory, folder + "\\data.qvx"), 1);
    // A simple category with a unit that has prefixes and one that has none.
    const CategoryNode* category = nullptr;
    const UnitNode* withPrefixes = nullptr;
    const UnitNode* without = nullptr;
    for (const auto& candidate : factory.categories) {
        if (candidate->isBasic == 0) continue;
        withPrefixes = nullptr;
        without = nullptr;
        for (const auto& unit : candidate->units) {
            if (!unit->variants.empty() && !withPrefixes) withPrefixes = unit.get();
            if (unit->variants.empty() && !without) without = unit.get();
        }
        if (withPrefixes && without) {
            category = candidate.get();
            break;
        }
    }
    ASSERT_NE(category, nullptr);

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

}  // namespace
