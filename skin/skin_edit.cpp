#include "skin/skin_edit.h"

#include "skin/skin_colors.h"

namespace {

bool IsNavigationKey(WPARAM key) {
    switch (key) {
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        case VK_END:
            return true;
        default:
            return false;
    }
}

}  // namespace

BOOL CSkinEdit::AttachWindow(HWND hwnd) {
    if (hwnd && !(::GetWindowLongPtrA(hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE)) {
        SetTypeFlags(GetTypeFlags() & ~skin_flag::kFrameMask);
    }
    return CSkinCtrl::AttachWindow(hwnd);
}

COLORREF CSkinEdit::GetBkgndColor() {
    HWND hwnd = GetHwnd();
    // Read afresh: the read-only state can change after attaching.
    const bool readOnly = hwnd && (::GetWindowLongPtrA(hwnd, GWL_STYLE) & ES_READONLY);
    const bool enabled = !hwnd || ::IsWindowEnabled(hwnd);
    if (enabled && !readOnly) return CSkinCtrl::GetBkgndColor();
    return GetColor(skin_color::BTNFACE);
}

void CSkinEdit::OnParentCommand(UINT code) {
    if (code == EN_UPDATE) SendMessage(WM_NCPAINT, 0, 0);
}

// The edit scrolls inside the system's handling; the whole window, frame and
// scroll bars included, is repainted afterwards in the skin's colours.
LRESULT CSkinEdit::ThenRedraw() {
    std::weak_ptr<int> life = LifeToken();
    Default();
    if (!life.expired()) Redraw(TRUE);
    return 0;
}

LRESULT CSkinEdit::DispatchSkinMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_HSCROLL:
        case WM_VSCROLL:
        case WM_MOUSEWHEEL:
            return ThenRedraw();
        case WM_KEYDOWN:
        case WM_KEYUP:
            if (IsNavigationKey(wParam)) return ThenRedraw();
            // Deleting can move text the system does not repaint in full.
            if (message == WM_KEYDOWN && (wParam == VK_BACK || wParam == VK_DELETE)) {
                ::InvalidateRect(GetHwnd(), nullptr, TRUE);
            }
            break;
        default:
            break;
    }
    return CSkinCtrl::DispatchSkinMessage(message, wParam, lParam);
}
