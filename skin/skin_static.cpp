/*
 * Skins static controls according to their SS_ type, which AttachWindow reads once to add type
 * flags to the factory's. Text statics get only a non-client pass. Solid rectangles are filled in
 * OnPaint, frame and etched types are drawn by the non-client pass, and a frame of 4 pixels or
 * less across becomes a dark line paired with a light one. For SS_SUNKEN statics, after the base
 * finishes a WM_PAINT, DispatchSkinMessage draws a rounded outline over the window, but only if
 * the skin object still exists.
 */
#include "skin/skin_static.h"

#include <algorithm>

#include "framework/gdi_objects.h"
#include "skin/color_math.h"
#include "skin/skin_colors.h"

namespace {

// SS_SUNKEN and the other modifier bits lie outside SS_TYPEMASK, so they never change the type.
DWORD StaticType(DWORD style) {
    return style & SS_TYPEMASK;
}

bool IsEtched(DWORD type) {
    return type == SS_ETCHEDHORZ || type == SS_ETCHEDVERT || type == SS_ETCHEDFRAME;
}

}  // namespace

// Types not listed here, such as the rectangles, frames, icons and bitmaps, fall to default. They
// take over both painting passes, but with no parent-coloured frame flag.
DWORD CSkinStatic::TypeFlagsForStyle(DWORD style) {
    switch (StaticType(style)) {
        case SS_LEFT:
        case SS_CENTER:
        case SS_RIGHT:
        case SS_SIMPLE:
        case SS_LEFTNOWORDWRAP:
            return skin_flag::kNcPaint;
        case SS_ETCHEDHORZ:
        case SS_ETCHEDVERT:
        case SS_ETCHEDFRAME:
            // A frame in the parent's background; the system paints no frame.
            return skin_flag::kNoSystemNcPaint | skin_flag::kNcPaint | skin_flag::kPaint |
                   skin_flag::kFrameParent;
        default:
            return skin_flag::kNoSystemNcPaint | skin_flag::kNcPaint | skin_flag::kPaint;
    }
}

BOOL CSkinStatic::AttachWindow(HWND hwnd) {
    if (hwnd) {
        DWORD style = static_cast<DWORD>(::GetWindowLongPtrA(hwnd, GWL_STYLE));
        // The style's flags are added with OR, so the factory's flags stay set.
        SetTypeFlags(GetTypeFlags() | TypeFlagsForStyle(style));
    }
    return CSkinCtrl::AttachWindow(hwnd);
}

COLORREF CSkinStatic::GetBkgndColor() {
    HWND hwnd = GetHwnd();
    const DWORD style = hwnd ? static_cast<DWORD>(::GetWindowLongPtrA(hwnd, GWL_STYLE)) : 0;
    // Only sunken solid rectangles and sunken etched types get a colour of their own. SS_GRAYRECT
    // | SS_SUNKEN gives BTNSHADOW, while a plain SS_GRAYRECT takes the parent's background.
    if (style & SS_SUNKEN) {
        const DWORD type = StaticType(style);
        if (type == SS_BLACKRECT) return GetColor(skin_color::DKSHADOW_3D);
        if (type == SS_GRAYRECT) return GetColor(skin_color::BTNSHADOW);
        if (type == SS_WHITERECT) return GetColor(skin_color::BTNHIGHLIGHT);
        if (IsEtched(type)) return GetColor(skin_color::BTNFACE);
    }
    return GetParentBkgndColor();
}

BOOL CSkinStatic::OnPaint(HDC dc) {
    const DWORD type = StaticType(static_cast<DWORD>(::GetWindowLongPtrA(GetHwnd(), GWL_STYLE)));
    switch (type) {
        case SS_BLACKRECT:
        case SS_GRAYRECT:
        case SS_WHITERECT: {
            RECT client{};
            ::GetClientRect(GetHwnd(), &client);
            ::FillRect(dc, &client, GetBrush(GetBkgndColor()));
            return TRUE;
        }
        case SS_BLACKFRAME:
        case SS_GRAYFRAME:
        case SS_WHITEFRAME:
        case SS_ETCHEDHORZ:
        case SS_ETCHEDVERT:
        case SS_ETCHEDFRAME:
            // Their look is the skin's frame, drawn in the non-client pass.
            return TRUE;
        default:
            return FALSE;
    }
}

void CSkinStatic::OnNcPaint(HDC dc) {
    NcScrollRects rects;
    GetNcScrollRects(rects);
    const RECT& window = rects.window;
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    constexpr int kThin = 4;
    // The line pair is drawn only for a framed static whose width or height is 4 pixels or less;
    // anything else goes to the base's frame.
    if (!(GetTypeFlags() & skin_flag::kFrameMask) || (width > kThin && height > kThin)) {
        CSkinCtrl::OnNcPaint(dc);
        return;
    }
    // A dark line with a light one below it (right of it when upright).
    const COLORREF outer = GetParentBkgndColor();
    // A square counts as horizontal. A 100x2 etched line is horizontal: the dark row is at the top
    // and the light row directly below it.
    const bool upright = height > width;
    RECT dark = window;
    RECT light = window;
    if (upright) {
        dark.right = dark.left + 1;
        light.left = dark.right;
        light.right = std::min<LONG>(light.left + 1, window.right);
    } else {
        dark.bottom = dark.top + 1;
        light.top = dark.bottom;
        light.bottom = std::min<LONG>(light.top + 1, window.bottom);
    }
    ::FillRect(dc, &window, GetBrush(outer));
    ::FillRect(dc, &dark, GetBrush(DarkenColor(outer, 62)));
    // For a 1x50 upright line the dark column fills the whole width, the light rectangle ends up
    // empty and is skipped.
    if (light.right > light.left && light.bottom > light.top)
        ::FillRect(dc, &light, GetBrush(BlendColors(outer, RGB(255, 255, 255), 60)));
}

LRESULT CSkinStatic::DispatchSkinMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Only WM_PAINT of an SS_SUNKEN static takes the extra step; every other message goes straight
    // to the base.
    if (message != WM_PAINT || !(::GetWindowLongPtrA(GetHwnd(), GWL_STYLE) & SS_SUNKEN)) {
        return CSkinCtrl::DispatchSkinMessage(message, wParam, lParam);
    }
    // The token expires if this skin object is destroyed during the base's dispatch. In that case
    // no frame is drawn through a dead object.
    std::weak_ptr<int> life = LifeToken();
    LRESULT result = CSkinCtrl::DispatchSkinMessage(message, wParam, lParam);
    if (!life.expired()) DrawSunkenFrame();
    return result;
}

// A rounded outline over the whole window, a darker shade of the parent's
// background, with the parent's background in the corners.
void CSkinStatic::DrawSunkenFrame() {
    HWND hwnd = GetHwnd();
    // A hidden window gets no outline.
    if (!hwnd || !::IsWindowVisible(hwnd)) return;
    RECT window{};
    ::GetWindowRect(hwnd, &window);
    ::OffsetRect(&window, -window.left, -window.top);
    WindowDC dc(hwnd);
    if (!dc.Get()) return;
    const COLORREF outer = GetParentBkgndColor();
    CPen outerPen(::CreatePen(PS_SOLID, 1, outer));
    CPen edgePen(::CreatePen(PS_SOLID, 1, DarkenColor(outer, 62)));
    // If either pen cannot be created, nothing is drawn.
    if (!outerPen || !edgePen) return;
    ScopedSelect brushSelected(dc.Get(), ::GetStockObject(NULL_BRUSH));
    {
        // The square corners outside the rounding.
        ScopedSelect penSelected(dc.Get(), outerPen.Get());
        ::Rectangle(dc.Get(), window.left, window.top, window.right, window.bottom);
    }
    ScopedSelect penSelected(dc.Get(), edgePen.Get());
    ::RoundRect(dc.Get(), window.left, window.top, window.right, window.bottom, 5, 5);
}
