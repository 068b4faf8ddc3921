#include "skin/skin_ctrl_reflector.h"

#include "skin/skin_colors.h"

COLORREF CSkinCtrlReflector::GetBkgndColor() {
    return GetColor(skin_color::PARENTBKGND);
}

LRESULT CSkinCtrlReflector::DispatchSkinMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // A dialog redraws its children itself when enabled; the base's redraw
    // sequence would only repaint it a second time.
    if (message == WM_ENABLE) return Default();
    return CSkinCtrl::DispatchSkinMessage(message, wParam, lParam);
}
