/*
 * Skins only size boxes and size grips as a flat patch of the parent's background; OnPaint's TRUE
 * leaves the erased background untouched.
 */
#include "skin/skin_scrollbar.h"

BOOL CSkinScrollbar::AttachWindow(HWND hwnd) {
    const LONG_PTR style = ::GetWindowLongPtrA(hwnd, GWL_STYLE);
    if (!(style & (SBS_SIZEBOX | SBS_SIZEGRIP))) return FALSE;
    SetTypeFlags(skin_flag::kPaint | skin_flag::kNcPaint | skin_flag::kEraseBkgnd);
    return CSkinCtrl::AttachWindow(hwnd);
}

COLORREF CSkinScrollbar::GetBkgndColor() {
    return GetParentBkgndColor();
}

BOOL CSkinScrollbar::OnPaint(HDC) {
    return TRUE;
}
