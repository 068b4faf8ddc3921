// In the real program (QuillonConverter.exe from the distribution folder,
// factory database), only the box with the focus shows its text highlighted:
// the editable selectors of the component rows (combo boxes whose edit part
// the system lets show a selection without the focus) drop their highlight
// when the focus leaves them, whether Tab or a choice in a list moved it.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "resources/resource.h"
#include "tests/win/support/remote_program.h"

namespace {

// The program's window with the keyboard focus (an edit part itself, for a combo box).
HWND RemoteFocusedWindow(const RemoteProgram& program) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    return ::GetGUIThreadInfo(program.ThreadId(), &info) ? info.hwndFocus : nullptr;
}

BOOL CALLBACK CollectEdit(HWND hwnd, LPARAM edits) {
    char className[16] = {};
    ::GetClassNameA(hwnd, className, sizeof className);
    if (lstrcmpiA(className, "Edit") == 0)
        reinterpret_cast<std::vector<HWND>*>(edits)->push_back(hwnd);
    return TRUE;
}

// The edits of the window (its value boxes and the edit parts of its combo
// boxes) that show highlighted text: a selection that the edit draws, which
// it does while it has the focus, or always with ES_NOHIDESEL.
std::vector<HWND> HighlightedBoxes(HWND window, HWND focus) {
    std::vector<HWND> edits;
    ::EnumChildWindows(window, &CollectEdit, reinterpret_cast<LPARAM>(&edits));
    std::vector<HWND> highlighted;
    for (HWND edit : edits) {
        if (!::IsWindowVisible(edit)) continue;
        DWORD start = 0;
        DWORD end = 0;
        ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                       reinterpret_cast<LPARAM>(&end));
        const bool drawsSelection =
            edit == focus || (::GetWindowLongW(edit, GWL_STYLE) & ES_NOHIDESEL);
        if (start != end && drawsSelection) highlighted.push_back(edit);
    }
    return highlighted;
}

TEST(SelectionHighlightEndToEnd, OnlyTheFocusedBoxShowsItsTextHighlighted) {
    RemoteProgram program;
    HWND window = nullptr;
    ASSERT_TRUE(StartFromDistribution(program, window));
    // A compound category with both sides combined: all four rows of
    // editable selectors are on, each showing its default unit.
    for (const auto& [id, entry] : {std::pair{IDC_CATEGORY, "Fuel consumption"},
                                    std::pair{IDC_INPUT_UNIT, "length per volume"},
                                    std::pair{IDC_OUTPUT_UNIT, "volume per length"}}) {
        ASSERT_TRUE(RemoteChoose(window, id, entry)) << "no " << entry << " in " << id;
    }
    ::SetForegroundWindow(window);
    HWND first = ::GetDlgItem(window, IDC_INPUT_FIRST_UNIT);
    ::PostMessageW(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
    ASSERT_TRUE(WaitUntil([&] {
        HWND focus = RemoteFocusedWindow(program);
        return focus && (focus == first || ::IsChild(first, focus));
    }));

    // Around the whole window with Tab, through every editable selector.
    int editableSelectorsVisited = 0;
    for (int press = 0; press < 24; ++press) {
        HWND before = RemoteFocusedWindow(program);
        PressShortcut({VK_TAB});
        ASSERT_TRUE(WaitUntil([&] { return RemoteFocusedWindow(program) != before; }))
            << "Tab " << press << " moved the focus nowhere";
        ::Sleep(100);  // the repaints and notifications of the move
        HWND focus = RemoteFocusedWindow(program);
        const std::vector<HWND> highlighted = HighlightedBoxes(window, focus);
        for (HWND box : highlighted) {
            EXPECT_EQ(box, focus) << "after Tab " << press << ", box " << ::GetDlgCtrlID(box)
                                  << " of control " << ::GetDlgCtrlID(::GetParent(box))
                                  << " shows a highlight without the focus";
        }
        if (focus && ::GetParent(focus) != window) ++editableSelectorsVisited;
    }
    EXPECT_GE(editableSelectorsVisited, 4)
        << "the editable unit selectors of the four rows at least";

    DWORD exitCode = 1;
    EXPECT_TRUE(CloseAndWaitForExit(program, window, exitCode));
}

}  // namespace
