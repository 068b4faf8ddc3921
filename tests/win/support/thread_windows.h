#pragma once
// What the skin does to the windows of a thread, seen from outside it: which
// windows have a procedure other than their class's (the skin subclassed
// them), and whether a timer without a window (the skin's hot tracking) runs.

#include <windows.h>

namespace thread_windows_detail {

inline bool Subclassed(HWND hwnd) {
    // Compared in the window's own form: the two forms of one procedure differ.
    if (::IsWindowUnicode(hwnd)) {
        return static_cast<ULONG_PTR>(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) !=
               ::GetClassLongPtrW(hwnd, GCLP_WNDPROC);
    }
    return static_cast<ULONG_PTR>(::GetWindowLongPtrA(hwnd, GWLP_WNDPROC)) !=
           ::GetClassLongPtrA(hwnd, GCLP_WNDPROC);
}

inline BOOL CALLBACK CountChild(HWND hwnd, LPARAM count) {
    *reinterpret_cast<int*>(count) += Subclassed(hwnd);
    return TRUE;
}

inline BOOL CALLBACK CountTopLevel(HWND hwnd, LPARAM count) {
    *reinterpret_cast<int*>(count) += Subclassed(hwnd);
    ::EnumChildWindows(hwnd, &CountChild, count);
    return TRUE;
}

}  // namespace thread_windows_detail

// Windows of this thread, top-level and children, whose window procedure is
// not the one their class gives them.
inline int SubclassedWindowCount() {
    int count = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), &thread_windows_detail::CountTopLevel,
                        reinterpret_cast<LPARAM>(&count));
    return count;
}

// Whether a timer of this thread that belongs to no window fires within ms
// milliseconds. Every message that comes meanwhile is handled.
inline bool ThreadTimerFiresWithin(DWORD ms) {
    bool fired = false;
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < ms) {
        MSG message{};
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            fired = fired || (message.message == WM_TIMER && message.hwnd == nullptr);
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return fired;
}
