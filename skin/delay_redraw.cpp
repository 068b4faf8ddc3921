#include "skin/delay_redraw.h"

#include "framework/callback_barrier.h"

namespace {
constexpr char kClassName[] = "QuillonDelayRedraw";
constexpr UINT_PTR kTimerId = 1;
long g_pending = 0;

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

void CDelayRedraw::Start(HWND target, UINT ms) {
    if (!::IsWindow(target) || ms < 1) return;
    auto* redraw = new CDelayRedraw(target, ms);
    if (!redraw->Create()) delete redraw;
}

long CDelayRedraw::Pending() {
    return g_pending;
}

bool CDelayRedraw::Create() {
    if (!RegisterDelayRedrawClass(&CDelayRedraw::WindowProc)) return false;
    m_hwnd = ::CreateWindowExA(WS_EX_TOOLWINDOW, kClassName, "", WS_POPUP, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                               ::GetModuleHandleA(nullptr), this);
    if (!m_hwnd) return false;
    ++g_pending;
    if (!::SetTimer(m_hwnd, kTimerId, m_delay, nullptr)) {
        ::DestroyWindow(m_hwnd);  // deletes the object
        return true;
    }
    return true;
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
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(hwnd, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* redraw = reinterpret_cast<CDelayRedraw*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (redraw && message == WM_TIMER && wParam == kTimerId) {
        CallbackBarrier([redraw] { redraw->OnTimer(); });
        return 0;
    }
    if (redraw && message == WM_NCDESTROY) {
        ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        --g_pending;
        delete redraw;
    }
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}
