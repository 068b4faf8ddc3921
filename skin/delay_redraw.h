#pragma once
// A repaint of a window some milliseconds from now: a hidden pop-up window
// with a one-shot timer that invalidates, updates and repaints the frame of
// its target, then destroys itself (and the object with it).

#include <windows.h>

class CDelayRedraw {
   public:
    // Starts a delayed repaint of target; nothing happens when target is no
    // window or ms is below 1.
    static void Start(HWND target, UINT ms);

   private:
    CDelayRedraw(HWND target, UINT ms) : m_target(target), m_delay(ms) {}
    void OnTimer();
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hwnd = nullptr;
    HWND m_target;
    UINT m_delay;
};
