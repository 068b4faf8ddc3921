/*
 * Keeps a single drag of a non-client scroll bar. Begin installs the thread's message-filter hook
 * and stores the window, the direction and the repaint; the hook calls that repaint on each
 * filtered message; End releases the hook and clears the state.
 */
#include "skin/nc_scroll_tracking.h"

#include <utility>

#include "framework/callback_barrier.h"

CNcScrollTracking& CNcScrollTracking::Instance() {
    static CNcScrollTracking tracking;
    return tracking;
}

void CNcScrollTracking::Begin(HWND window, bool vertical, std::function<void()> repaint) {
    End();
    // When the hook cannot be installed, the state stays as End cleared it, so IsTracked reports
    // false.
    if (!InstallHook(WH_MSGFILTER, &CNcScrollTracking::MessageFilterHook)) return;
    m_window = window;
    m_vertical = vertical;
    m_repaint = std::move(repaint);
}

void CNcScrollTracking::End() {
    ReleaseHooks();
    m_window = nullptr;
    m_repaint = nullptr;
}

void CNcScrollTracking::EndIfButtonReleased() {
    if (IsHooked() && !(::GetAsyncKeyState(VK_LBUTTON) & 0x8000)) End();
}

void CNcScrollTracking::EndFor(HWND window) {
    if (window && window == m_window) End();
}

bool CNcScrollTracking::IsTracked(HWND window, bool vertical) const {
    return window && window == m_window && vertical == m_vertical;
}

LRESULT CALLBACK CNcScrollTracking::MessageFilterHook(int code, WPARAM wParam, LPARAM lParam) {
    CNcScrollTracking& tracking = Instance();
    // Negative codes must go straight to the next hook.
    if (code >= 0 && tracking.m_repaint) {
        CallbackBarrier([&tracking] {
            // A copy: the repaint may end the drag and drop the stored one.
            const std::function<void()> repaint = tracking.m_repaint;
            repaint();
        });
    }
    return ::CallNextHookEx(tracking.Hook(), code, wParam, lParam);
}
