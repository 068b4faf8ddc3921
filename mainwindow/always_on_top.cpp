#include "mainwindow/always_on_top.h"

#include "lookup/show_dialog.h"
#include "mainwindow/main_window_commands.h"
#include "mainwindow/results_window_state.h"
#include "resources/resource.h"

using namespace quillon;

namespace {

bool IsTopmost(HWND window) {
    return (::GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

void SetTopmost(HWND window, bool on) {
    ::SetWindowPos(window, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace

void ToggleAlwaysOnTop(MainWindowCommands& mainWindow) {
    const HWND window = mainWindow.Window().GetSafeHwnd();
    const bool on = !IsTopmost(window);
    // Windows takes the windows this one owns along; Wine places the window
    // under the Show All Results window it owns without making it topmost, so
    // there the owner goes first on its own, then the window it owns.
    SetTopmost(window, on);
    const ResultsWindowState& resultsWindow = mainWindow.ResultsWindow();
    HWND results = resultsWindow.IsOpen() ? resultsWindow.window->GetSafeHwnd() : nullptr;
    if (results && IsTopmost(window) != on) {
        ::SetWindowLongPtrA(results, GWLP_HWNDPARENT, 0);
        SetTopmost(window, on);
        ::SetWindowLongPtrA(results, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(window));
    }
    // The window it owns goes over it again, in the same band.
    if (results) SetTopmost(results, IsTopmost(window));
    if (HMENU menu = mainWindow.Window().GetSystemMenu(FALSE)) {
        const UINT check = IsTopmost(window) ? MF_CHECKED : MF_UNCHECKED;
        ::CheckMenuItem(menu, IDM_ALWAYS_ON_TOP, MF_BYCOMMAND | check);
    }
}
