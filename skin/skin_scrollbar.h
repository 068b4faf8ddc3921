#pragma once
// The skin object of scroll-bar controls. Only size boxes and size grips are
// taken: they show as a flat patch of their parent's background. Every other
// scroll-bar control is refused and keeps the system's look.

#include "skin/skin_ctrl.h"

class CSkinScrollbar : public CSkinCtrl {
   public:
    explicit CSkinScrollbar(DWORD typeFlags) : CSkinCtrl(typeFlags) {}

    // FALSE unless SBS_SIZEBOX or SBS_SIZEGRIP; those paint their client,
    // their non-client area and their background.
    BOOL AttachWindow(HWND hwnd) override;
    COLORREF GetBkgndColor() override;
    // Nothing is drawn over the erased background.
    BOOL OnPaint(HDC dc) override;
};
