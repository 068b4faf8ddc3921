#pragma once
// The drag of a skinned window's non-client scroll bar. While the user drags
// one, the system runs its own tracking loop and draws its own scroll bar; a
// message-filter hook, installed for that loop only, has the skin repaint
// its bars over the system's at every message of the loop. One drag at a
// time, on the user-interface thread.

#include <windows.h>

#include <functional>

#include "skin/hook_mgr.h"

class CNcScrollTracking : public CHookMgr<CNcScrollTracking> {
   public:
    static CNcScrollTracking& Instance();

    // The drag of window's vertical (or horizontal) bar begins; repaint
    // draws the window's skinned bars. Ends any earlier drag.
    void Begin(HWND window, bool vertical, std::function<void()> repaint);
    void End();
    // Ends the drag once the mouse button is up (the loop may end unseen).
    void EndIfButtonReleased();
    // Ends the drag when it is window's (the window is let go).
    void EndFor(HWND window);
    // Whether that bar of window is being dragged.
    bool IsTracked(HWND window, bool vertical) const;

   private:
    CNcScrollTracking() = default;
    static LRESULT CALLBACK MessageFilterHook(int code, WPARAM wParam, LPARAM lParam);

    HWND m_window = nullptr;
    bool m_vertical = false;
    std::function<void()> m_repaint;
};
