#pragma once
// Finding a window of another process, as the tests and the benches that drive
// the real program from outside do: the windows of that process that are
// visible and top-level, and the first of them that a test picks out.

#include <windows.h>

#include <functional>

namespace visible_window_detail {

struct Search {
    DWORD process;
    const std::function<bool(HWND)>* match;
    HWND found;
};

inline BOOL CALLBACK MatchWindow(HWND hwnd, LPARAM data) {
    auto& search = *reinterpret_cast<Search*>(data);
    DWORD process = 0;
    ::GetWindowThreadProcessId(hwnd, &process);
    if (process != search.process || !::IsWindowVisible(hwnd)) return TRUE;
    if (!(*search.match)(hwnd)) return TRUE;
    search.found = hwnd;
    return FALSE;
}

}  // namespace visible_window_detail

// The first visible top-level window of process for which match holds; null
// when there is none.
inline HWND FindVisibleWindow(DWORD process, const std::function<bool(HWND)>& match) {
    visible_window_detail::Search search{process, &match, nullptr};
    ::EnumWindows(&visible_window_detail::MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}
