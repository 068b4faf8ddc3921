#include "skin/skin_listbox.h"

#include <algorithm>
#include <cstring>

#include "framework/gdi_objects.h"
#include "skin/color_math.h"
#include "skin/rect_drawing.h"
#include "skin/skin_colors.h"
#include "skin/skin_combobox.h"

namespace {

constexpr int kInnerEdgeRadius = 4;

}  // namespace

// --- CSkinListbox

BOOL CSkinListbox::AttachWindow(HWND hwnd) {
    const LONG_PTR style = ::GetWindowLongPtrA(hwnd, GWL_STYLE);
    if (style & LBS_DISABLENOSCROLL) return FALSE;
    if (!(::GetWindowLongPtrA(hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE)) {
        SetTypeFlags(GetTypeFlags() & ~skin_flag::kFrameMask);
    }
    return CSkinCtrl::AttachWindow(hwnd);
}

// --- CSkinCombolbox

LRESULT CSkinCombolbox::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
    if (message == WM_WINDOWPOSCHANGING && position && !(position->flags & SWP_NOMOVE) &&
        HasDesktopParent()) {
        int width = position->cx;
        if (position->flags & SWP_NOSIZE) {
            RECT window{};
            ::GetWindowRect(hwnd, &window);
            width = window.right - window.left;
        }
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        const POINT at{position->x, position->y};
        if (::GetMonitorInfoW(::MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &monitor) &&
            position->x + width > monitor.rcWork.right) {
            position->x = std::max<int>(monitor.rcWork.left, monitor.rcWork.right - width);
        }
    }
    return CSkinListbox::WindowProc(hwnd, message, wParam, lParam);
}

bool CSkinCombolbox::HasDesktopParent() const {
    HWND parent = ::GetParent(GetHwnd());
    return !parent || parent == ::GetDesktopWindow();
}

COLORREF CSkinCombolbox::GetParentBkgndColor() {
    HWND parent = GetHwnd() ? ::GetParent(GetHwnd()) : nullptr;
    CSkinCtrl* parentSkin = FromHandle(parent);
    if (!parentSkin) return GetColor(skin_color::BTNFACE);
    char className[128] = {};
    ::GetClassNameA(parent, className, sizeof className);
    const LONG_PTR parentStyle = ::GetWindowLongPtrA(parent, GWL_STYLE);
    // The list of a simple combo box sits inside the combo box's frame, so it
    // takes what surrounds the combo box.
    if (_stricmp(className, "ComboBox") == 0 && (parentStyle & kComboKindMask) == CBS_SIMPLE) {
        return parentSkin->GetParentBkgndColor();
    }
    return parentSkin->GetBkgndColor();
}

void CSkinCombolbox::OnNcCalcSize(NCCALCSIZE_PARAMS* params) {
    if (params) params->rgrc[0].right -= 2;
}

int CSkinCombolbox::EdgeState() {
    HWND hwnd = GetHwnd();
    if (!hwnd || !::IsWindowEnabled(hwnd)) return kStateDisabled;
    return IsHot() ? kStateHot : kStateNormal;
}

void CSkinCombolbox::OnNcPaint(HDC dc) {
    HWND hwnd = GetHwnd();
    if (!hwnd) return;
    NcScrollRects rects;
    GetNcScrollRects(rects);
    ScopedSaveDC saved(dc);
    // The items are the system's: nothing here reaches into the client area.
    const RECT client = ClientRectInWindow(hwnd);
    ::ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    if (GetTypeFlags() & skin_flag::kFrameMask) {
        DrawFrame(dc, rects.window);
    } else {
        // No skinned frame: the border ring takes the list's background, so
        // nothing the system drew there shows between the bars and the edge.
        FillSolid(dc, rects.window, GetBkgndColor());
    }
    DrawNcScrollbars(dc, rects, 3);
    DrawInnerEdge(dc, rects.window);
}

void CSkinCombolbox::DrawInnerEdge(HDC dc, const RECT& window) {
    RECT edge = window;
    // Inside a skinned frame's outline; without one the edge is the outline.
    if (GetTypeFlags() & skin_flag::kFrameMask) ::InflateRect(&edge, -1, -1);
    if (IsEmptyRect(edge)) return;
    const COLORREF outer = GetParentBkgndColor();
    const COLORREF inner = GetBkgndColor();
    const int state = EdgeState();
    const COLORREF color = EdgeColor(outer, inner, state == kStateHot, state != kStateDisabled);
    const int ellipse = 2 * kInnerEdgeRadius;
    // The corners outside the rounding show the colour around the list.
    {
        ScopedSaveDC corners(dc);
        CRgn rounded(::CreateRoundRectRgn(edge.left, edge.top, edge.right + 1, edge.bottom + 1,
                                          ellipse, ellipse));
        if (rounded) ::ExtSelectClipRgn(dc, rounded.Get(), RGN_DIFF);
        FillSolid(dc, edge, outer);
    }
    CPen pen(::CreatePen(PS_SOLID, 1, color));
    if (!pen) return;
    ScopedSelect penSelected(dc, pen.Get());
    ScopedSelect brushSelected(dc, ::GetStockObject(NULL_BRUSH));
    ::RoundRect(dc, edge.left, edge.top, edge.right, edge.bottom, ellipse, ellipse);
}

void CSkinCombolbox::DrawNcScrollbars(HDC dc, const NcScrollRects& rects, int state) {
    NcScrollRects grown = rects;
    const bool desktopParent = HasDesktopParent();
    for (RECT* bar : {&grown.vertical, &grown.horizontal}) {
        if (IsEmptyRect(*bar)) continue;
        ::InflateRect(bar, 1, 1);
        // The list of a simple combo box keeps clear of the combo box's frame.
        if (!desktopParent) bar->right -= 2;
    }
    CSkinCtrl::DrawNcScrollbars(dc, grown, state);
}
