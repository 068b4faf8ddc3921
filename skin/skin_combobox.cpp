#include "skin/skin_combobox.h"

#include <algorithm>
#include <string>

#include "framework/gdi_objects.h"
#include "skin/arrow_button.h"
#include "skin/color_math.h"
#include "skin/rect_drawing.h"
#include "skin/skin_colors.h"

namespace {

// Around the client area lies the combo box's own 2-pixel edge, which the
// skin paints over with its frame.
constexpr int kInnerEdge = 2;

int ButtonSize() {
    static const int size = ::GetSystemMetrics(SM_CXHSCROLL);
    return size;
}

// The client rectangle's offset inside the window rectangle.
POINT ClientOrigin(HWND hwnd) {
    const RECT client = ClientRectInWindow(hwnd);
    return {client.left, client.top};
}

// An item's text in its wide form: a Unicode combo box (a common dialog's)
// may hold letters that no ANSI code page has.
std::wstring ItemText(HWND combo, LRESULT item) {
    const LRESULT length = ::SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(item), 0);
    if (length <= 0) return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied = ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(item),
                                          reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

// The widest item's text in the combo box's font, in pixels. Items are read
// in their wide form, as they are drawn.
int WidestItem(HWND combo) {
    const int count = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
    if (count <= 0) return 0;
    ClientDC context(combo);
    HDC dc = context.Get();
    if (!dc) return 0;
    int widest = 0;
    ScopedSelect fontSelected(dc,
                              reinterpret_cast<HGDIOBJ>(::SendMessageA(combo, WM_GETFONT, 0, 0)));
    for (int item = 0; item < count; ++item) {
        const std::wstring text = ItemText(combo, item);
        if (text.empty()) continue;
        SIZE size{};
        ::GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
        widest = std::max<int>(widest, size.cx);
    }
    return widest;
}

}  // namespace

DWORD CSkinCombobox::ComboType() const {
    return static_cast<DWORD>(::GetWindowLongPtrA(GetHwnd(), GWL_STYLE)) & kComboKindMask;
}

BOOL CSkinCombobox::AttachWindow(HWND hwnd) {
    if (hwnd) {
        const DWORD style = static_cast<DWORD>(::GetWindowLongPtrA(hwnd, GWL_STYLE));
        m_ownerDrawnList = (style & kComboKindMask) == CBS_DROPDOWNLIST &&
                           (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
    }
    return CSkinCtrl::AttachWindow(hwnd);
}

COLORREF CSkinCombobox::GetBkgndColor() {
    HWND hwnd = GetHwnd();
    const int index = !hwnd || ::IsWindowEnabled(hwnd) ? skin_color::WINDOW : skin_color::BTNFACE;
    // The owner draws the items in the system's colours; the rest matches them.
    return m_ownerDrawnList ? ::GetSysColor(index) : GetColor(index);
}

void CSkinCombobox::OnNcCalcSize(NCCALCSIZE_PARAMS* params) {
    if (!params) return;
    RECT& client = params->rgrc[0];
    client.left += 1;
    client.right += ComboType() == CBS_SIMPLE ? 1 : -1;
}

RECT CSkinCombobox::GetButtonRect() {
    HWND hwnd = GetHwnd();
    if (!hwnd || ComboType() == CBS_SIMPLE) return RECT{};
    RECT area{};
    ::GetClientRect(hwnd, &area);
    ::InflateRect(&area, -kInnerEdge, -kInnerEdge);
    const int size = std::min<int>(ButtonSize(), std::max<int>(area.bottom - area.top, 0));
    RECT button{};
    button.right = area.right;
    button.left = std::max<int>(area.left, area.right - size);
    button.top = area.top + (area.bottom - area.top - size) / 2;
    button.bottom = button.top + size;
    return button;
}

RECT CSkinCombobox::SimpleEditArea() {
    HWND hwnd = GetHwnd();
    RECT area{};
    ::GetClientRect(hwnd, &area);
    for (HWND child = ::GetWindow(hwnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char name[32] = {};
        ::GetClassNameA(child, name, sizeof name);
        if (_stricmp(name, "ComboLBox") != 0) continue;
        RECT list{};
        ::GetWindowRect(child, &list);
        ::MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&list), 2);
        area.bottom = std::min(area.bottom, list.top);
        break;
    }
    return area;
}

void CSkinCombobox::DrawButton(HDC dc, POINT offset) {
    HWND hwnd = GetHwnd();
    const RECT button = GetButtonRect();
    if (IsEmptyRect(button)) return;
    int state = arrow_state::kNormal;
    if (!::IsWindowEnabled(hwnd)) {
        state = arrow_state::kDisabled;
    } else if (::SendMessageA(hwnd, CB_GETDROPPEDSTATE, 0, 0)) {
        state = arrow_state::kPressed;
    } else if (IsHot(&button, TRUE)) {
        state = arrow_state::kHot;
    }
    RECT target = button;
    ::OffsetRect(&target, offset.x, offset.y);
    DrawArrowButton(*this, dc, target, ArrowDirection::kDown, state, GetBkgndColor());
}

void CSkinCombobox::RedrawButton() {
    HWND hwnd = GetHwnd();
    if (!hwnd || !::IsWindowVisible(hwnd)) return;
    WindowDC dc(hwnd);
    if (dc.Get()) DrawButton(dc.Get(), ClientOrigin(hwnd));
}

BOOL CSkinCombobox::OnEraseBkgnd(HDC dc) {
    RECT area{};
    if (ComboType() == CBS_SIMPLE) {
        area = SimpleEditArea();
        ::InflateRect(&area, -kInnerEdge, -kInnerEdge);
    } else {
        ::GetClientRect(GetHwnd(), &area);
        ::InflateRect(&area, -kInnerEdge, -kInnerEdge);
        // Up to the button itself: a gap beside it would show what was there before.
        RECT button = GetButtonRect();
        DrawButton(dc, POINT{0, 0});
        if (!IsEmptyRect(button)) area.right = std::min(area.right, button.left);
    }
    if (!IsEmptyRect(area)) FillSolid(dc, area, GetBkgndColor());
    return TRUE;
}

void CSkinCombobox::DrawComboFrame(HDC dc) {
    HWND hwnd = GetHwnd();
    NcScrollRects rects;
    GetNcScrollRects(rects);
    const RECT window = rects.window;
    const POINT origin = ClientOrigin(hwnd);
    RECT inner{};
    if (ComboType() == CBS_SIMPLE) {
        inner = SimpleEditArea();
    } else {
        ::GetClientRect(hwnd, &inner);
    }
    ::InflateRect(&inner, -kInnerEdge, -kInnerEdge);
    ::OffsetRect(&inner, origin.x, origin.y);
    RECT button = GetButtonRect();
    ::OffsetRect(&button, origin.x, origin.y);

    ScopedSaveDC saved(dc);
    if (!IsEmptyRect(inner))
        ::ExcludeClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
    if (!IsEmptyRect(button))
        ::ExcludeClipRect(dc, button.left, button.top, button.right, button.bottom);
    if (ComboType() == CBS_SIMPLE) {
        // The list draws its own frame; the combo box frames the edit part.
        RECT list = SimpleEditArea();
        RECT all{};
        ::GetClientRect(hwnd, &all);
        if (list.bottom < all.bottom) {
            RECT below{all.left, list.bottom, all.right, all.bottom};
            ::OffsetRect(&below, origin.x, origin.y);
            ::ExcludeClipRect(dc, below.left, below.top, below.right, below.bottom);
        }
    }

    const COLORREF outer = GetParentBkgndColor();
    const COLORREF background = GetBkgndColor();
    HWND focus = ::GetFocus();
    const bool focused = focus && (focus == hwnd || ::IsChild(hwnd, focus));
    const COLORREF edge = EdgeColor(outer, background, focused, ::IsWindowEnabled(hwnd));
    FillSolid(dc, window, outer);
    CPen pen(::CreatePen(PS_SOLID, 1, edge));
    HBRUSH brush = GetBrush(background);
    if (!pen || !brush) return;
    ScopedSelect penSelected(dc, pen.Get());
    ScopedSelect brushSelected(dc, brush);
    RECT framed = window;
    if (ComboType() == CBS_SIMPLE) {
        RECT edit = SimpleEditArea();
        framed.bottom = std::min<LONG>(framed.bottom, edit.bottom + origin.y);
    }
    ::RoundRect(dc, framed.left, framed.top, framed.right, framed.bottom, 7, 7);
}

void CSkinCombobox::OnNcPaint(HDC dc) {
    DrawComboFrame(dc);
    if (ComboType() != CBS_SIMPLE) DrawButton(dc, ClientOrigin(GetHwnd()));
}

BOOL CSkinCombobox::OnPaint(HDC dc) {
    switch (ComboType()) {
        case CBS_DROPDOWN:
            // The edit child and the non-client painting cover the window.
            return TRUE;
        case CBS_DROPDOWNLIST:
            if (m_ownerDrawnList) return FALSE;
            PaintDropDownList(dc);
            return TRUE;
        default:
            // Simple: the list frames itself; the skin's frame surrounds the edit.
            return TRUE;
    }
}

void CSkinCombobox::PaintDropDownList(HDC dc) {
    HWND hwnd = GetHwnd();
    RECT item{};
    ::GetClientRect(hwnd, &item);
    ::InflateRect(&item, -3, -3);
    const RECT button = GetButtonRect();
    if (!IsEmptyRect(button)) item.right = std::min(item.right, button.left);

    const bool enabled = ::IsWindowEnabled(hwnd) != FALSE;
    const bool highlighted =
        ::GetFocus() == hwnd && !::SendMessageA(hwnd, CB_GETDROPPEDSTATE, 0, 0);
    const COLORREF fill = highlighted ? GetColor(skin_color::HIGHLIGHT) : GetBkgndColor();
    const int text = highlighted ? skin_color::HIGHLIGHTTEXT
                     : enabled   ? skin_color::WINDOWTEXT
                                 : skin_color::GRAYTEXT;
    if (!IsEmptyRect(item)) FillSolid(dc, item, fill);

    const LRESULT selected = ::SendMessageW(hwnd, CB_GETCURSEL, 0, 0);
    if (selected != CB_ERR) {
        const std::wstring caption = ItemText(hwnd, selected);
        if (!caption.empty()) {
            ScopedSaveDC saved(dc);
            ScopedSelect font(dc, reinterpret_cast<HFONT>(::SendMessageA(hwnd, WM_GETFONT, 0, 0)));
            ::SetBkMode(dc, TRANSPARENT);
            ::SetTextColor(dc, GetColor(text));
            RECT textRect = item;
            ::OffsetRect(&textRect, 1, -1);
            ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &textRect,
                        DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
        }
    }
    if (highlighted && !IsEmptyRect(item)) {
        ScopedSaveDC saved(dc);
        ::SetTextColor(dc, RGB(0, 0, 0));
        ::SetBkColor(dc, RGB(255, 255, 255));
        ::DrawFocusRect(dc, &item);
    }
    DrawButton(dc, POINT{0, 0});
}

void CSkinCombobox::OnFocus(BOOL gained) {
    if (gained) return;
    RedrawButton();
    if (!m_ownerDrawnList) ::InvalidateRect(GetHwnd(), nullptr, FALSE);
}

void CSkinCombobox::OnHotTrack(const POINT* oldPoint, const POINT* newPoint, UINT, UINT) {
    HWND hwnd = GetHwnd();
    if (!hwnd) return;
    RECT button = GetButtonRect();
    if (IsEmptyRect(button)) return;
    const POINT origin = ClientOrigin(hwnd);
    ::OffsetRect(&button, origin.x, origin.y);  // the points are in window coordinates
    const bool wasOn = oldPoint && ::PtInRect(&button, *oldPoint);
    const bool isOn = newPoint && ::PtInRect(&button, *newPoint);
    if (wasOn != isOn) RedrawButton();
}

void CSkinCombobox::OnCommand(UINT code) {
    // The combo box itself never has the focus while its edit part does.
    if (code == EN_SETFOCUS || code == EN_KILLFOCUS) SendMessage(WM_NCPAINT, 0, 0);
}

// The dropped list as wide as its widest item with everything the list
// puts beside the text: its frame as the skin draws it, the item margins and
// a vertical scroll bar, read from the list itself, since at another DPI or
// with another skin frame no fixed allowance fits. Never narrower than the
// combo box, never wider than the work area (the list keeps itself on it).
void CSkinCombobox::FitDroppedWidth() {
    HWND hwnd = GetHwnd();
    if (ComboType() == CBS_SIMPLE) return;
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (!::GetComboBoxInfo(hwnd, &info) || !info.hwndList) return;
    RECT list{};
    ::GetWindowRect(info.hwndList, &list);
    RECT listClient{};
    ::GetClientRect(info.hwndList, &listClient);
    int beside = (list.right - list.left) - listClient.right;
    // A list without its scroll bar now may need one once it drops.
    if (!(::GetWindowLongPtrW(info.hwndList, GWL_STYLE) & WS_VSCROLL)) {
        beside += ::GetSystemMetrics(SM_CXVSCROLL);
    }
    const int need = WidestItem(hwnd) + beside + 2 * ::GetSystemMetrics(SM_CXEDGE);
    RECT combo{};
    ::GetWindowRect(hwnd, &combo);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    int room = need;
    if (::GetMonitorInfoW(::MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &monitor)) {
        room = monitor.rcWork.right - monitor.rcWork.left;
    }
    const int width = std::max<int>(combo.right - combo.left, std::min(need, room));
    // Wine keeps a width only when it is larger than the one the list last
    // dropped at, so a list widened for one category kept its old width in
    // the next; a width of 1 first puts the list back to the combo box's own
    // (the smallest there is, on Windows as well).
    ::SendMessageW(hwnd, CB_SETDROPPEDWIDTH, 1, 0);
    ::SendMessageW(hwnd, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(width), 0);
}

void CSkinCombobox::OnParentCommand(UINT code) {
    if (code != CBN_DROPDOWN && code != CBN_CLOSEUP) return;
    if (code == CBN_DROPDOWN) FitDroppedWidth();
    RedrawButton();
    // The system may still draw its own button after the notification.
    DelayRedraw(200);
}

LRESULT CSkinComboboxex::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_WINDOWPOSCHANGING && lParam) {
        auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
        RECT window{};
        if ((position->flags & SWP_NOSIZE) && ::GetWindowRect(hwnd, &window)) {
            position->cx = window.right - window.left;
            position->cy = window.bottom - window.top;
        }
    }
    return CSkinCombobox::WindowProc(hwnd, message, wParam, lParam);
}
