#include "skin/skin_edit.h"

#include <string>

#include "framework/gdi_objects.h"
#include "framework/paint_dc.h"
#include "skin/nc_scroll_tracking.h"
#include "skin/rect_drawing.h"
#include "skin/skin_colors.h"

namespace {

// The edit part of a combo box, which the system lets show its selection
// without the focus (ES_NOHIDESEL).
bool IsComboBoxEditPart(HWND hwnd) {
    if (!(::GetWindowLongPtrA(hwnd, GWL_STYLE) & ES_NOHIDESEL)) return false;
    char className[16] = {};
    ::GetClassNameA(::GetParent(hwnd), className, sizeof className);
    return lstrcmpiA(className, "ComboBox") == 0;
}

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

bool CSkinEdit::HasScrollBars() const {
    return (::GetWindowLongPtrA(GetHwnd(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL)) != 0;
}

// The system repaints its own scroll bars, in its own colours, whenever the
// text or the scroll position changes; the frame is never touched. Inside a
// message the skin follows, the bars are repainted as it ends; otherwise as
// soon as the change is complete (EN_CHANGE and the scroll notifications come
// after the system's repaint, EN_UPDATE before it).
void CSkinEdit::OnParentCommand(UINT code) {
    switch (code) {
        case EN_UPDATE:
        case EN_CHANGE:
        case EN_HSCROLL:
        case EN_VSCROLL:
            break;
        default:
            return;
    }
    if (m_followDepth > 0) {
        m_textChanged = true;
    } else if (code != EN_UPDATE) {
        RedrawNcScrollbars();
    }
}

// A disabled edit's text, drawn where the edit itself lays it out but in the
// skin's disabled-text colour: the system draws it in its own grey, which
// barely shows on the skin's button face.
void CSkinEdit::PaintDisabled(HDC dc) {
    HWND hwnd = GetHwnd();
    RECT client{};
    ::GetClientRect(hwnd, &client);
    FillSolid(dc, client, GetBkgndColor());
    // Wide, as a Unicode edit may hold letters no ANSI code page has; the
    // edit's character positions count the same letters.
    const int length = ::GetWindowTextLengthW(hwnd);
    if (length <= 0) return;
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(hwnd, text.data(), length + 1)));
    RECT format{};
    ::SendMessageA(hwnd, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    ::IntersectRect(&format, &format, &client);
    ScopedSelect fontSelected(dc,
                              reinterpret_cast<HGDIOBJ>(::SendMessageA(hwnd, WM_GETFONT, 0, 0)));
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(dc, &metrics);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, GetColor(skin_color::GRAYTEXT));
    const int lines = static_cast<int>(::SendMessageA(hwnd, EM_GETLINECOUNT, 0, 0));
    int line = static_cast<int>(::SendMessageA(hwnd, EM_GETFIRSTVISIBLELINE, 0, 0));
    for (; line < lines; ++line) {
        const int first = static_cast<int>(::SendMessageA(hwnd, EM_LINEINDEX, line, 0));
        if (first < 0 || first >= static_cast<int>(text.size())) break;
        const int count = static_cast<int>(::SendMessageA(hwnd, EM_LINELENGTH, first, 0));
        if (count <= 0) continue;
        const LRESULT at = ::SendMessageA(hwnd, EM_POSFROMCHAR, first, 0);
        if (at == -1) continue;
        const int x = static_cast<short>(LOWORD(at));
        const int y = static_cast<short>(HIWORD(at));
        if (y >= format.bottom) break;
        if (y + metrics.tmHeight <= format.top) continue;
        ::ExtTextOutW(dc, x, y, ETO_CLIPPED, &format, text.data() + first, static_cast<UINT>(count),
                      nullptr);
    }
}

// The edit scrolls inside the system's handling, which paints the scroll bars
// in the system's colours; the whole window, frame and scroll bars included,
// is repainted afterwards in the skin's colours.
LRESULT CSkinEdit::ThenRedraw() {
    std::weak_ptr<int> life = LifeToken();
    const LRESULT result = Default();
    if (!life.expired()) Redraw(TRUE);
    return result;
}

// A message that may change the text, handled by the system; the skin's
// scroll bars are repainted afterwards when the text or the scroll position
// changed meanwhile (changesText: it surely did). An edit without scroll bars
// has nothing to repaint: the system repaints the text it changed.
LRESULT CSkinEdit::FollowTextChange(bool changesText) {
    CNcScrollTracking::Instance().EndIfButtonReleased();
    if (!HasScrollBars()) return Default();
    std::weak_ptr<int> life = LifeToken();
    const bool outer = m_followDepth++ == 0;
    if (outer) m_textChanged = changesText;
    const LRESULT result = Default();
    if (life.expired()) return result;
    --m_followDepth;
    if (outer && m_textChanged) RedrawNcScrollbars();
    return result;
}

// Only the box with the focus shows its text highlighted: a combo box's edit
// part drops its selection as the focus leaves it (the caret stays where it
// was; the combo box selects the whole text again when the focus comes back).
LRESULT CSkinEdit::LoseFocus(WPARAM wParam, LPARAM lParam) {
    HWND hwnd = GetHwnd();
    std::weak_ptr<int> life = LifeToken();
    const LRESULT result = CSkinCtrl::DispatchSkinMessage(WM_KILLFOCUS, wParam, lParam);
    if (!life.expired() && ::IsWindow(hwnd) && IsComboBoxEditPart(hwnd)) {
        ::SendMessageA(hwnd, EM_SETSEL, static_cast<WPARAM>(-1), 0);
    }
    return result;
}

LRESULT CSkinEdit::DispatchSkinMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KILLFOCUS:
            return LoseFocus(wParam, lParam);
        case WM_PAINT:
            if (::IsWindowEnabled(GetHwnd())) break;
            if (wParam) {
                PaintDisabled(reinterpret_cast<HDC>(wParam));
            } else {
                CPaintDC paint(GetHwnd());
                PaintDisabled(paint.GetSafeHdc());
            }
            return 0;
        case WM_ENABLE:
            // The frame follows at once, the text with the next paint, so
            // that a box emptied and disabled by one action is painted once.
            return EnableThenRedraw(FALSE);
        case WM_HSCROLL:
        case WM_VSCROLL:
        case WM_MOUSEWHEEL:
            return ThenRedraw();
        case WM_SETTEXT:  // a text set by the program sends no EN_UPDATE
            return FollowTextChange(true);
        case WM_KEYDOWN:
        case WM_KEYUP:
            if (IsNavigationKey(wParam)) return ThenRedraw();
            // Deleting can move text the system does not repaint in full.
            if (message == WM_KEYDOWN && (wParam == VK_BACK || wParam == VK_DELETE)) {
                ::InvalidateRect(GetHwnd(), nullptr, TRUE);
            }
            return FollowTextChange(false);
        case WM_CHAR:
        case WM_IME_CHAR:
        case WM_PASTE:
        case WM_CUT:
        case WM_CLEAR:
        case WM_UNDO:
        case EM_UNDO:
        case EM_REPLACESEL:
            return FollowTextChange(false);
        default:
            break;
    }
    return CSkinCtrl::DispatchSkinMessage(message, wParam, lParam);
}
