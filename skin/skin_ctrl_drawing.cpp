// The base's frame and non-client scroll bars, and their hot tracking.

#include <algorithm>

#include "framework/gdi_objects.h"
#include "skin/arrow_button.h"
#include "skin/color_math.h"
#include "skin/nc_scroll_tracking.h"
#include "skin/rect_drawing.h"
#include "skin/skin_colors.h"
#include "skin/skin_ctrl.h"
#include "skin/skin_globals.h"

namespace {

// Parts of a scroll bar, for hot tracking.
enum ScrollPart { kNoPart, kFirstArrow, kSecondArrow, kThumb, kTrack };

// The three parts of one non-client scroll bar, in the same window coordinates as the bar that
// LayOut splits.
struct ScrollBarLayout {
    RECT first{};   // up or left arrow
    RECT second{};  // down or right arrow
    RECT track{};   // between the arrows
};

// Each arrow is as long as the bar is thick but never more than half the bar's length, so the two
// arrows never overlap. For example, a vertical bar 17 wide and 20 tall gives arrows of min(17,
// 10) = 10 and an empty track between them.
ScrollBarLayout LayOut(const RECT& bar, bool vertical) {
    ScrollBarLayout layout{bar, bar, bar};
    if (vertical) {
        int arrow = std::min<int>(bar.right - bar.left, (bar.bottom - bar.top) / 2);
        layout.first.bottom = bar.top + arrow;
        layout.second.top = bar.bottom - arrow;
        layout.track.top = layout.first.bottom;
        layout.track.bottom = layout.second.top;
    } else {
        int arrow = std::min<int>(bar.bottom - bar.top, (bar.right - bar.left) / 2);
        layout.first.right = bar.left + arrow;
        layout.second.left = bar.right - arrow;
        layout.track.left = layout.first.right;
        layout.track.right = layout.second.left;
    }
    return layout;
}

}  // namespace

// Every rectangle is cleared first, so a missing window or a missing scroll style leaves it empty;
// callers test IsEmptyRect rather than the style bits.
void CSkinCtrl::GetNcScrollRects(NcScrollRects& rects) {
    rects = NcScrollRects{};
    HWND hwnd = GetHwnd();
    if (!hwnd) return;
    RECT window{};
    ::GetWindowRect(hwnd, &window);
    // The window rectangle moved to the origin, so that it is in the same window coordinates as
    // the bars and the client rectangle.
    rects.window = {0, 0, window.right - window.left, window.bottom - window.top};
    // The bars lie against the client area, as the system places them.
    const RECT client = ClientRectInWindow(hwnd);
    LONG_PTR style = ::GetWindowLongPtrA(hwnd, GWL_STYLE);
    LONG_PTR exStyle = ::GetWindowLongPtrA(hwnd, GWL_EXSTYLE);
    const int vWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    const int hHeight = ::GetSystemMetrics(SM_CYHSCROLL);
    // The vertical bar spans only the client height, and the horizontal bar below spans only the
    // client width. This leaves a free square at their corner, which DrawNcScrollbars fills.
    if (style & WS_VSCROLL) {
        rects.vertical = client;
        if (exStyle & WS_EX_LEFTSCROLLBAR) {
            rects.vertical.right = client.left;
            rects.vertical.left = client.left - vWidth;
        } else {
            rects.vertical.left = client.right;
            rects.vertical.right = client.right + vWidth;
        }
    }
    if (style & WS_HSCROLL) {
        rects.horizontal = client;
        rects.horizontal.top = client.bottom;
        rects.horizontal.bottom = client.bottom + hHeight;
    }
}

// The clipping leaves only the ring around the client area and the bars, so the fill and the
// rounded rectangle paint the frame alone. ScopedSaveDC gives the caller back its clipping
// afterwards.
void CSkinCtrl::DrawFrame(HDC dc, const RECT& window) {
    const int width = GetFrameWidth();
    if (!(m_typeFlags & skin_flag::kFrameMask) || width <= 0) return;
    HWND hwnd = GetHwnd();
    ScopedSaveDC saved(dc);
    // Only the ring outside the client area and the scroll bars is the frame's.
    const RECT client = ClientRectInWindow(hwnd);
    ::ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    NcScrollRects bars;
    GetNcScrollRects(bars);
    for (const RECT& bar : {bars.vertical, bars.horizontal}) {
        if (!IsEmptyRect(bar)) ::ExcludeClipRect(dc, bar.left, bar.top, bar.right, bar.bottom);
    }

    const COLORREF outer = GetParentBkgndColor();
    const COLORREF inner = GetBkgndColor();
    HWND focus = ::GetFocus();
    // The edge colour counts the window as focused when it or any descendant has the focus.
    const bool focused = focus && (focus == hwnd || ::IsChild(hwnd, focus));
    const bool enabled = ::IsWindowEnabled(hwnd);
    const COLORREF edge = EdgeColor(outer, inner, focused, enabled);

    // The whole rectangle is filled with the parent's colour first, so the corners that RoundRect
    // leaves outside its curve show the parent's background.
    FillSolid(dc, window, outer);
    CPen pen(::CreatePen(PS_SOLID, 1, edge));
    HBRUSH brush = GetBrush(inner);
    // If no pen or brush is available, only the parent-colour fill is drawn.
    if (!pen || !brush) return;
    ScopedSelect penSelected(dc, pen.Get());
    ScopedSelect brushSelected(dc, brush);
    // The corner diameter grows with the frame width and is capped at 7. A width of 2 gives 5; a
    // width of 3 gives 7.
    const int corner = std::min(2 * width + 1, 7);
    ::RoundRect(dc, window.left, window.top, window.right, window.bottom, corner, corner);
}

BOOL CSkinCtrl::TrackNcScroll(BOOL vertical, const NcScrollRects& rects, RECT& thumb) {
    HWND hwnd = GetHwnd();
    if (!hwnd || !::IsWindowEnabled(hwnd)) return FALSE;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    if (!::GetScrollInfo(hwnd, vertical ? SB_VERT : SB_HORZ, &info)) return FALSE;
    const RECT& bar = vertical ? rects.vertical : rects.horizontal;
    if (IsEmptyRect(bar)) return FALSE;
    ScrollBarLayout layout = LayOut(bar, vertical != FALSE);
    const int track =
        vertical ? layout.track.bottom - layout.track.top : layout.track.right - layout.track.left;
    // A page as large as the whole range means everything is visible. In that case there is no
    // box, and DrawScrollBar shows the arrows disabled.
    const int range = info.nMax - info.nMin + 1;
    const int page = static_cast<int>(info.nPage);
    if (range <= 0 || page >= range || track <= 0) return FALSE;
    const int thickness = vertical ? bar.right - bar.left : bar.bottom - bar.top;
    // The box length is in proportion to the page. For example, a track of 100, a range of 100 and
    // a page of 25 give 25. A page of 0 makes the box as long as the bar is thick. The clamp keeps
    // it at least half the thickness plus 2, and never longer than the track.
    int length = page > 0 ? ::MulDiv(track, page, range) : thickness;
    length = std::clamp(length, std::min(thickness / 2 + 2, track), track);
    // Using max(page, 1) lets a bar without a page still reach nMax. With a page of 25 of 100
    // there are 75 positions.
    const int positions = range - std::max(page, 1);
    // While this bar is dragged the box follows the drag, not the last position.
    const bool dragged = CNcScrollTracking::Instance().IsTracked(GetHwnd(), vertical != FALSE);
    int pos = (dragged ? info.nTrackPos : info.nPos) - info.nMin;
    pos = std::clamp(pos, 0, std::max(positions, 0));
    // The box moves through the track length not taken by the box itself. For example, with 75
    // free pixels, position 30 of 75 gives an offset of MulDiv(75, 30, 75) = 30.
    const int offset = positions > 0 ? ::MulDiv(track - length, pos, positions) : 0;
    thumb = layout.track;
    if (vertical) {
        thumb.top = layout.track.top + offset;
        thumb.bottom = thumb.top + length;
    } else {
        thumb.left = layout.track.left + offset;
        thumb.right = thumb.left + length;
    }
    return TRUE;
}

// Bits of state pick the bars to draw, and empty bars are skipped. The meeting square is filled
// only when both bars were drawn.
void CSkinCtrl::DrawNcScrollbars(HDC dc, const NcScrollRects& rects, int state) {
    const bool vertical = (state & 1) && !IsEmptyRect(rects.vertical);
    const bool horizontal = (state & 2) && !IsEmptyRect(rects.horizontal);
    if (vertical) DrawScrollBar(dc, TRUE, rects);
    if (horizontal) DrawScrollBar(dc, FALSE, rects);
    if (vertical && horizontal) {
        // The square where the two bars meet.
        RECT corner{rects.vertical.left, rects.horizontal.top, rects.vertical.right,
                    rects.horizontal.bottom};
        FillSolid(dc, corner, GetBkgndColor());
    }
}

void CSkinCtrl::DrawScrollBar(HDC dc, BOOL vertical, const NcScrollRects& rects) {
    HWND hwnd = GetHwnd();
    const RECT& bar = vertical ? rects.vertical : rects.horizontal;
    ScrollBarLayout layout = LayOut(bar, vertical != FALSE);
    const COLORREF face = GetColor(skin_color::BTNFACE);
    const COLORREF window = GetColor(skin_color::WINDOW);
    FillSolid(dc, layout.track, BlendColors(window, face, 60));

    RECT thumb{};
    const bool hasThumb = TrackNcScroll(vertical, rects, thumb) != FALSE;
    if (hasThumb) {
        // The box is inset 2 pixels on each side across the bar, so the track shows along its long
        // edges.
        RECT box = thumb;
        if (vertical) {
            ::InflateRect(&box, -2, 0);
        } else {
            ::InflateRect(&box, 0, -2);
        }
        CPen pen(::CreatePen(PS_SOLID, 1, DarkenColor(face, 62)));
        ScopedSelect penSelected(dc, pen.Get());
        ScopedSelect brushSelected(dc, GetBrush(face));
        ::RoundRect(dc, box.left, box.top, box.right, box.bottom, 5, 5);
    }

    // An arrow looks pressed only while this bar is being dragged and the left button is really
    // down, read from the hardware state rather than the message queue.
    const bool pressedNow = CNcScrollTracking::Instance().IsTracked(GetHwnd(), vertical != FALSE) &&
                            (::GetAsyncKeyState(VK_LBUTTON) & 0x8000);
    const bool enabled = ::IsWindowEnabled(hwnd) && hasThumb;
    const struct {
        const RECT& rect;
        ArrowDirection direction;
    } arrows[] = {
        {layout.first, vertical ? ArrowDirection::kUp : ArrowDirection::kLeft},
        {layout.second, vertical ? ArrowDirection::kDown : ArrowDirection::kRight},
    };
    for (const auto& arrow : arrows) {
        if (IsEmptyRect(arrow.rect)) continue;
        // The arrow rectangles are in window coordinates, hence client FALSE.
        const bool hot = IsHot(&arrow.rect, FALSE) != FALSE;
        const int drawState = !enabled              ? arrow_state::kDisabled
                              : (hot && pressedNow) ? arrow_state::kPressed
                              : hot                 ? arrow_state::kHot
                                                    : arrow_state::kNormal;
        DrawArrowButton(*this, dc, arrow.rect, arrow.direction, drawState,
                        BlendColors(window, face, 60));
    }
}

// Parts of the vertical bar are numbered from 0 and those of the horizontal bar from 10. This
// means the same part on the other bar still counts as a change, for example the second horizontal
// arrow gives 12. Arrows are tested before the box, and the box before the track.
int CSkinCtrl::ScrollPartAt(const NcScrollRects& rects, POINT point) {
    const struct {
        const RECT& bar;
        BOOL vertical;
        int base;
    } bars[] = {{rects.vertical, TRUE, 0}, {rects.horizontal, FALSE, 10}};
    for (const auto& entry : bars) {
        if (IsEmptyRect(entry.bar) || !::PtInRect(&entry.bar, point)) continue;
        ScrollBarLayout layout = LayOut(entry.bar, entry.vertical != FALSE);
        if (::PtInRect(&layout.first, point)) return entry.base + kFirstArrow;
        if (::PtInRect(&layout.second, point)) return entry.base + kSecondArrow;
        RECT thumb{};
        if (TrackNcScroll(entry.vertical, rects, thumb) && ::PtInRect(&thumb, point)) {
            return entry.base + kThumb;
        }
        return entry.base + kTrack;
    }
    return kNoPart;
}

// The bars are repainted only when the part under the cursor changes, for example from the box (3)
// to the track (4). Moves within one part draw nothing. A null point counts as kNoPart, so
// entering or leaving a bar repaints. The hit-test codes are not used.
void CSkinCtrl::OnHotTrack(const POINT* oldPoint, const POINT* newPoint, UINT, UINT) {
    HWND hwnd = GetHwnd();
    if (!hwnd || !(::GetWindowLongPtrA(hwnd, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL))) return;
    NcScrollRects rects;
    GetNcScrollRects(rects);
    int oldPart = oldPoint ? ScrollPartAt(rects, *oldPoint) : kNoPart;
    int newPart = newPoint ? ScrollPartAt(rects, *newPoint) : kNoPart;
    if (oldPart != newPart) RedrawNcScrollbars();
}

void CSkinCtrl::RedrawNcScrollbars() {
    HWND hwnd = GetHwnd();
    // Nothing is drawn for a window without a scroll style, or for a hidden window.
    if (!hwnd || !(::GetWindowLongPtrA(hwnd, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL))) return;
    if (!::IsWindowVisible(hwnd)) return;
    NcScrollRects rects;
    GetNcScrollRects(rects);
    WindowDC dc(hwnd);
    // Both bars (state 3) are drawn straight into the window DC, with no invalidation and no wait
    // for a paint message.
    if (dc.Get()) DrawNcScrollbars(dc.Get(), rects, 3);
}
