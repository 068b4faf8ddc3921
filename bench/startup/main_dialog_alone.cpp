// Yardsticks of the start-up bench, between the empty dialog and the program:
// the converter's main window as its dialog resource alone, built and shown by
// the system with the program's manifest but without the skin, the database
// or any of the program's own work. With --hook the program also runs what
// the skin's design asks for at start, a call-window-procedure hook for the
// thread, here one that only passes each message on: what that costs is then
// seen apart from what the skin does. The category list gets one entry, so
// that the bench sees the window as up the way it sees the converter's.

#include <windows.h>

#include <cstring>

#include "resources/resource.h"

namespace {

HHOOK g_hook = nullptr;

LRESULT CALLBACK PassOn(int code, WPARAM wParam, LPARAM lParam) {
    return ::CallNextHookEx(g_hook, code, wParam, lParam);
}

INT_PTR CALLBACK MainDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        ::SendDlgItemMessageA(dialog, IDC_CATEGORY, CB_ADDSTRING, 0,
                              reinterpret_cast<LPARAM>("Length"));
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        ::EndDialog(dialog, 0);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    if (commandLine && std::strstr(commandLine, "--hook")) {
        g_hook = ::SetWindowsHookExA(WH_CALLWNDPROC, &PassOn, nullptr, ::GetCurrentThreadId());
    }
    const INT_PTR result = ::DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_QUILLON_DIALOG),
                                             nullptr, &MainDialogProc, 0);
    if (g_hook) ::UnhookWindowsHookEx(g_hook);
    return static_cast<int>(result);
}
