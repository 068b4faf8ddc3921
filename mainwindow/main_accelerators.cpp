#include "mainwindow/main_accelerators.h"

namespace {

// The filter hook has no context of its own; one main window per thread.
thread_local const MainAccelerators* t_accelerators = nullptr;

LRESULT CALLBACK FilterMessage(int code, WPARAM wParam, LPARAM lParam) {
    if (code == MSGF_DIALOGBOX && t_accelerators &&
        t_accelerators->Translate(*reinterpret_cast<MSG*>(lParam))) {
        return TRUE;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

MainAccelerators::MainAccelerators(HWND window, HACCEL table) : m_window(window), m_table(table) {
    if (!m_table || t_accelerators) return;
    t_accelerators = this;
    m_hook = ::SetWindowsHookExA(WH_MSGFILTER, &FilterMessage, nullptr, ::GetCurrentThreadId());
}

MainAccelerators::~MainAccelerators() {
    if (m_hook) ::UnhookWindowsHookEx(m_hook);
    if (t_accelerators == this) t_accelerators = nullptr;
}

bool MainAccelerators::Translate(MSG& message) const {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
    if (message.hwnd != m_window && !::IsChild(m_window, message.hwnd)) return false;
    // Only while the window itself is active: not under one of its modal boxes.
    if (!::IsWindowEnabled(m_window)) return false;
    return ::TranslateAcceleratorA(m_window, m_table, &message) != 0;
}
