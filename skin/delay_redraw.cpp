#include "skin/delay_redraw.h"

#include <memory>

#include "framework/callback_barrier.h"

namespace {
constexpr char kClassName[] = "QuillonDelayRedraw";
constexpr UINT_PTR kTimerId = 1;

bool RegisterDelayRedrawClass(WNDPROC procedure) {
    static const bool registered = [procedure] {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kClassName;
        return ::RegisterClassA(&windowClass) != 0;
    }();
    return registered;
}
}  // namespace

// The object has one owner at a time: this function until the window's
// WM_NCCREATE takes it over, then the window, which deletes it at
// WM_NCDESTROY. A creation that fails before the window took it leaves it
// here to be deleted; one that fails after destroys the window, which deletes it.
void CDelayRedraw::Start(HWND target, UINT ms) {
    if (!::IsWindow(target) || ms < 1) return;
    if (!RegisterDelayRedrawClass(&CDelayRedraw::WindowProc)) return;
    std::unique_ptr<CDelayRedraw> redraw(new CDelayRedraw(target, ms));
    HWND hwnd = ::CreateWindowExA(WS_EX_TOOLWINDOW, kClassName, "", WS_POPUP, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                  ::GetModuleHandleA(nullptr), &redraw);
    if (hwnd && !::SetTimer(hwnd, kTimerId, ms, nullptr)) ::DestroyWindow(hwnd);
}

void CDelayRedraw::OnTimer() {
    ::KillTimer(m_hwnd, kTimerId);
    if (::IsWindow(m_target)) {
        ::InvalidateRect(m_target, nullptr, TRUE);
        ::UpdateWindow(m_target);
        ::SendMessageA(m_target, WM_NCPAINT, 0, 0);
    }
    ::DestroyWindow(m_hwnd);
}

LRESULT CALLBACK CDelayRedraw::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        auto* owner = static_cast<std::unique_ptr<CDelayRedraw>*>(create->lpCreateParams);
        CDelayRedraw* adopted = owner->release();
        adopted->m_hwnd = hwnd;
        ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(adopted));
    }
    auto* redraw = reinterpret_cast<CDelayRedraw*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (redraw && message == WM_TIMER && wParam == kTimerId) {
        CallbackBarrier([redraw] { redraw->OnTimer(); });
        return 0;
    }
    if (redraw && message == WM_NCDESTROY) {
        ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        delete redraw;
    }
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}
