#pragma once
// The skin of the "Button" class: what push buttons, check boxes, radio
// buttons and group boxes share. The button's style is recorded at attach,
// and every change that the system would draw at once, outside a paint (a
// press, a release, the focus, a new check state, a new caption, style or
// focus cues) is made with redrawing switched off, so that only the skin's
// own painting reaches the screen.

#include "skin/skin_ctrl.h"

class CSkinButton : public CSkinCtrl {
   public:
    explicit CSkinButton(DWORD typeFlags) : CSkinCtrl(typeFlags) {}

    // Records the button style and asks for a repaint 1 ms later, once the
    // manager has handed the object its colours.
    BOOL AttachWindow(HWND hwnd) override;
    LRESULT DispatchSkinMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The low four bits of the window style at attach (BS_PUSHBUTTON, ...).
    DWORD GetButtonStyle() const { return m_buttonStyle; }

   protected:
    // The window's own font (WM_GETFONT), else the message font.
    HFONT GetCaptionFont();
    static bool IsInsideWindow(HWND hwnd, const POINT* windowPoint);
    // Whether the cursor entered or left the window between two hot-tracking steps.
    bool HotChanged(const POINT* oldPoint, const POINT* newPoint);

   private:
    // The system handles the message with redrawing off; the skin then paints once.
    LRESULT WithoutSystemDrawing();
    LRESULT SetTextWithoutSystemDrawing();

    DWORD m_buttonStyle = 0;
    // Messages of the list that arrive while one of them is being handled
    // (a click sets the focus, the pushed state and the check in turn) go
    // straight to the system: the outermost one repaints.
    int m_suppressionDepth = 0;
};
