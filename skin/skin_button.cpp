#include "skin/skin_button.h"

#include "skin/skin_globals.h"

BOOL CSkinButton::AttachWindow(HWND hwnd) {
    m_buttonStyle = static_cast<DWORD>(::GetWindowLongPtrA(hwnd, GWL_STYLE)) & BS_TYPEMASK;
    if (!CSkinCtrl::AttachWindow(hwnd)) return FALSE;
    DelayRedraw(1);
    return TRUE;
}

LRESULT CSkinButton::DispatchSkinMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case BM_SETSTATE: {
            const bool pushed = (SendMessage(BM_GETSTATE) & BST_PUSHED) != 0;
            if (pushed != (wParam != 0)) return WithoutSystemDrawing();
            break;
        }
        case WM_LBUTTONUP:
            // Releasing an auto radio button makes the system walk its group
            // to clear the others, passing over invisible controls: with its
            // redrawing off (which hides it) the walk never comes back to its
            // start. The state changes inside are each kept off the screen
            // on their own.
            if (m_buttonStyle == BS_AUTORADIOBUTTON) break;
            return WithoutSystemDrawing();
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case BM_SETCHECK:
        case WM_LBUTTONDOWN:
        // The system draws the whole button at once for these as well.
        case WM_UPDATEUISTATE:
        case BM_SETSTYLE:
            return WithoutSystemDrawing();
        case WM_SETTEXT:
            return SetTextWithoutSystemDrawing();
        case WM_PRINTCLIENT:
            // Printing shows the skin's look, as the screen does.
            if ((GetTypeFlags() & skin_flag::kPaint) && wParam &&
                OnPaint(reinterpret_cast<HDC>(wParam))) {
                return 0;
            }
            break;
        default:
            break;
    }
    return CSkinCtrl::DispatchSkinMessage(message, wParam, lParam);
}

LRESULT CSkinButton::WithoutSystemDrawing() {
    HWND hwnd = GetHwnd();
    // Redrawing on again would make a hidden button visible; and a message
    // that arrives inside another one of the list leaves the repaint to it.
    if (m_suppressionDepth > 0 || !(::GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_VISIBLE)) {
        return Default();
    }
    std::weak_ptr<int> life = LifeToken();
    ::SendMessageA(hwnd, WM_SETREDRAW, FALSE, 0);
    ++m_suppressionDepth;
    LRESULT result = Default();
    // A click may have closed the dialog, and this object with it.
    if (life.expired()) {
        if (::IsWindow(hwnd)) ::SendMessageA(hwnd, WM_SETREDRAW, TRUE, 0);
        return result;
    }
    --m_suppressionDepth;
    if (!::IsWindow(hwnd)) return result;
    ::SendMessageA(hwnd, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(hwnd, nullptr, FALSE);
    ::UpdateWindow(hwnd);
    return result;
}

LRESULT CSkinButton::SetTextWithoutSystemDrawing() {
    HWND hwnd = GetHwnd();
    std::weak_ptr<int> life = LifeToken();
    LRESULT result = WithoutSystemDrawing();
    // A group box draws no background of its own, so a shorter caption would
    // leave the end of the old one: the dialog paints behind it first.
    if (life.expired() || m_buttonStyle != BS_GROUPBOX || !::IsWindowVisible(hwnd)) return result;
    HWND parent = ::GetParent(hwnd);
    RECT behind{};
    ::GetWindowRect(hwnd, &behind);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&behind), 2);
    ::RedrawWindow(parent, &behind, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return result;
}

HFONT CSkinButton::GetCaptionFont() {
    auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    return font ? font : GetFont(CSkinGlobals::kMessageFont);
}

bool CSkinButton::IsInsideWindow(HWND hwnd, const POINT* windowPoint) {
    if (!windowPoint) return false;
    RECT window{};
    ::GetWindowRect(hwnd, &window);
    ::OffsetRect(&window, -window.left, -window.top);
    return ::PtInRect(&window, *windowPoint) != FALSE;
}

bool CSkinButton::HotChanged(const POINT* oldPoint, const POINT* newPoint) {
    HWND hwnd = GetHwnd();
    return hwnd && IsInsideWindow(hwnd, oldPoint) != IsInsideWindow(hwnd, newPoint);
}
