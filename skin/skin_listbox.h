#pragma once
// Skin objects of list boxes ("ListBox") and of the lists that drop down from
// combo boxes ("ComboLBox"). Neither paints its client area: the system draws
// the items, coloured through the base's control-colour answer; the skin gives
// the window its frame and its non-client scroll bars.

#include "skin/skin_ctrl.h"

class CSkinListbox : public CSkinCtrl {
   public:
    explicit CSkinListbox(DWORD typeFlags) : CSkinCtrl(typeFlags) {}

    // A list without a client edge gets no skinned frame (and the window
    // colour as background); one with LBS_DISABLENOSCROLL is refused, since
    // the system shows its disabled scroll bar in ways the skin does not draw.
    BOOL AttachWindow(HWND hwnd) override;
};

class CSkinCombolbox : public CSkinListbox {
   public:
    explicit CSkinCombolbox(DWORD typeFlags) : CSkinListbox(typeFlags) {}

    // A dropped list widened past the right edge of the work area is moved
    // left onto it.
    LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The list of a simple combo box takes what surrounds the combo box; any
    // other list takes its skinned parent's background, or the button face.
    // A dropped-down list's parent is the desktop, so that is the button face.
    COLORREF GetParentBkgndColor() override;
    // The frame, the scroll bars, then an inner rounded edge in the list's
    // draw state (disabled, hot or normal).
    void OnNcPaint(HDC dc) override;
    // Only 2 pixels off the right of the system's client rectangle.
    void OnNcCalcSize(NCCALCSIZE_PARAMS* params) override;
    bool ChangesClientArea() override { return true; }
    // The bars grown over the border by one pixel (and, in a simple combo
    // box, kept 2 pixels clear of its right edge).
    void DrawNcScrollbars(HDC dc, const NcScrollRects& rects, int state) override;

    // Draw states of the inner edge.
    static constexpr int kStateHot = 0;
    static constexpr int kStateNormal = 1;
    static constexpr int kStateDisabled = 3;
    int EdgeState();

   private:
    void DrawInnerEdge(HDC dc, const RECT& window);
    bool HasDesktopParent() const;
};
