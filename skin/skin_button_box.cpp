/*
 * Paints check boxes and radio buttons. OnPaint fills the parent's background, then DrawBox,
 * DrawMark and DrawCaption draw the box, the mark and the caption, and the rectangle DrawCaption
 * returns places the focus rectangle. GetBoxRect places the box from the window style. Both
 * painting and OnHotTrack use it, and OnHotTrack invalidates only the box when the cursor crosses
 * the window's edge. ForDpi scales every fixed length given at 96 DPI to the window's DPI.
 */
#include "skin/skin_button_box.h"

#include <algorithm>
#include <string>

#include "framework/gdi_objects.h"
#include "skin/button_drawing.h"
#include "skin/offscreen_canvas.h"
#include "skin/rect_drawing.h"
#include "skin/skin_colors.h"
#include "skin/skin_globals.h"

namespace {

// The side of the box, as the system's check boxes have it at 96 DPI; it
// grows with the DPI, as the text beside it does.
constexpr int kBoxSize = 13;
// Corner size of a check box's rounding, at 96 DPI.
constexpr int kCheckCorner = 6;

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);

// A length given at 96 DPI, for the DPI the window is drawn at. Looked up at
// run time (Windows 10 and Wine have it); without it, 96 DPI.
int ForDpi(HWND hwnd, int length) {
    // The lookup runs once, on the first call. A null result makes every later call use 96 DPI.
    static const GetDpiForWindowFn dpiForWindow = [] {
        HMODULE user = ::GetModuleHandleA("user32.dll");
        return user ? reinterpret_cast<GetDpiForWindowFn>(
                          reinterpret_cast<void*>(::GetProcAddress(user, "GetDpiForWindow")))
                    : nullptr;
    }();
    const UINT dpi = dpiForWindow && hwnd ? dpiForWindow(hwnd) : 96;
    // A DPI of zero also counts as 96. At 144 DPI the box side of 13 becomes MulDiv(13, 144, 96) =
    // 19.5, which MulDiv rounds to 20.
    return ::MulDiv(length, dpi > 0 ? static_cast<int>(dpi) : 96, 96);
}

}  // namespace

COLORREF CSkinButtonBox::GetBkgndColor() {
    return GetParentBkgndColor();
}

RECT CSkinButtonBox::GetBoxRect() {
    HWND hwnd = GetHwnd();
    RECT client{};
    ::GetClientRect(hwnd, &client);
    const DWORD style = static_cast<DWORD>(::GetWindowLongPtrA(hwnd, GWL_STYLE));
    // The side is clamped to the client's height and width, so a small button still holds the
    // whole box; the max keeps it from going negative.
    const int size = std::max(0, std::min<int>({ForDpi(hwnd, kBoxSize), client.bottom - client.top,
                                                client.right - client.left}));
    RECT box{};
    box.left = (style & BS_LEFTTEXT) ? client.right - size : client.left;
    // BS_VCENTER is BS_TOP and BS_BOTTOM together, so the masked value is top, bottom, or centred
    // when both or neither are set. With a client 20 high and a side of 13, centring gives a top
    // of (20 - 13) / 2 = 3.
    switch (style & BS_VCENTER) {
        case BS_TOP:
            box.top = client.top;
            break;
        case BS_BOTTOM:
            box.top = client.bottom - size;
            break;
        default:
            box.top = client.top + (client.bottom - client.top - size) / 2;
            break;
    }
    box.right = box.left + size;
    box.bottom = box.top + size;
    return box;
}

BOOL CSkinButtonBox::OnPaint(HDC dc) {
    HWND hwnd = GetHwnd();
    RECT client{};
    ::GetClientRect(hwnd, &client);
    // A window with no client area has nothing to draw, but TRUE still reports the paint as done.
    if (client.right <= 0 || client.bottom <= 0) return TRUE;
    const UINT state = static_cast<UINT>(SendMessage(BM_GETSTATE));
    const LRESULT check = SendMessage(BM_GETCHECK);
    OffscreenCanvas canvas(dc, client.right, client.bottom);
    HDC target = canvas.Get();
    FillSolid(target, client, GetBkgndColor());
    const RECT box = GetBoxRect();
    DrawBox(target, box, state);
    DrawMark(target, box, check);
    const RECT caption = DrawCaption(target, client, box);
    // Around the caption the rectangle grows by 1 pixel. With no caption (no text, or no room
    // beside the box) it surrounds the box, 4 pixels out. It is clipped to the client in both
    // cases.
    if (state & BST_FOCUS) {
        RECT focus = caption;
        if (::IsRectEmpty(&caption)) {
            focus = box;
            ::InflateRect(&focus, 4, 4);
        } else {
            ::InflateRect(&focus, 1, 1);
        }
        ::IntersectRect(&focus, &focus, &client);
        ::SetBkColor(target, RGB(255, 255, 255));
        ::SetTextColor(target, RGB(0, 0, 0));
        // The dotted focus line uses the DC's text and background colours, which the caption
        // drawing changed. Black and white give the usual focus pattern.
        if (!::IsRectEmpty(&focus)) ::DrawFocusRect(target, &focus);
    }
    return TRUE;
}

void CSkinButtonBox::DrawBox(HDC dc, const RECT& box, UINT state) {
    if (::IsRectEmpty(&box)) return;
    const bool radio = m_shape == Shape::kRadio;
    // A pushed box is filled with the highlight colour and an unpushed one with the window colour.
    HBRUSH fill =
        GetColorBrush((state & BST_PUSHED) ? skin_color::BTNHIGHLIGHT : skin_color::WINDOW);
    const bool hot = IsHot() != FALSE;
    const bool enabled = ::IsWindowEnabled(GetHwnd()) != FALSE;
    const COLORREF background = GetBkgndColor();
    // The background serves as both colours that EdgeColor takes. The hot and enabled state choose
    // the shade of the frame.
    CPen pen(::CreatePen(PS_SOLID, 1, EdgeColor(background, background, hot, enabled)));
    // One shape, outlined and filled together, so that the fill never reaches
    // past the frame's right and bottom edges.
    ScopedSelect penSelected(dc, pen.Get());
    ScopedSelect brushSelected(dc, fill);
    // A radio button's frame has the radius of half its height: a circle.
    const int corner = radio ? box.bottom - box.top : ForDpi(GetHwnd(), kCheckCorner);
    ::RoundRect(dc, box.left, box.top, box.right, box.bottom, corner, corner);
}

void CSkinButtonBox::DrawMark(HDC dc, const RECT& box, LRESULT check) {
    int color = -1;
    // Only a checked button shows a mark. An indeterminate check box shows it in grey text, and an
    // indeterminate radio button shows nothing; -1 marks "no mark".
    if (check == BST_CHECKED) {
        color = skin_color::WINDOWTEXT;
    } else if (check == BST_INDETERMINATE && m_shape == Shape::kCheck) {
        color = skin_color::GRAYTEXT;
    }
    if (color < 0) return;
    // Marlett: "b" is the check mark, "i" the radio button's dot.
    const char* glyph = m_shape == Shape::kCheck ? "b" : "i";
    // The glyph is centred in a copy of the box rectangle, because DrawTextA takes a non-const
    // rectangle.
    RECT area = box;
    ScopedSelect fontSelected(dc, GetFont(CSkinGlobals::kGlyphFont));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, GetColor(color));
    ::DrawTextA(dc, glyph, 1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

RECT CSkinButtonBox::DrawCaption(HDC dc, const RECT& client, const RECT& box) {
    HWND hwnd = GetHwnd();
    const std::wstring text = button_drawing::WindowText(hwnd);
    if (text.empty()) return RECT{};
    const DWORD style = static_cast<DWORD>(::GetWindowLongPtrA(hwnd, GWL_STYLE));
    // The gap between box and caption is 4 pixels for a radio button and 3 for a check box, at 96
    // DPI.
    const int gap = ForDpi(hwnd, m_shape == Shape::kRadio ? 4 : 3);
    RECT area = client;
    if (style & BS_LEFTTEXT) {
        area.right = box.left - gap;
    } else {
        area.left = box.right + gap;
    }
    // With no room left beside the box, nothing is drawn, and the empty result moves the focus
    // rectangle to the box.
    if (area.right <= area.left) return RECT{};

    // Text too long for the room ends in an ellipsis instead of spilling past the area.
    UINT format = button_drawing::HorizontalAlignment(style, DT_LEFT) | DT_END_ELLIPSIS;
    // Multiline captions wrap and start at the top, because DrawText honours vertical alignment
    // only with DT_SINGLELINE.
    if (style & BS_MULTILINE) {
        format |= DT_WORDBREAK;
    } else {
        format |= DT_SINGLELINE;
        switch (style & BS_VCENTER) {
            case BS_TOP:
                format |= DT_TOP;
                break;
            case BS_BOTTOM:
                format |= DT_BOTTOM;
                break;
            default:
                format |= DT_VCENTER;
                break;
        }
    }
    ScopedSelect fontSelected(dc, GetCaptionFont());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(
        dc, GetColor(::IsWindowEnabled(hwnd) ? skin_color::WINDOWTEXT : skin_color::GRAYTEXT));
    RECT drawn = area;
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &drawn, format);

    // Where the text went, for the focus rectangle: its measured size placed
    // as the alignment places it, no wider than the room it had.
    RECT measured = area;
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured,
                (format & ~(DT_END_ELLIPSIS | DT_VCENTER | DT_BOTTOM)) | DT_CALCRECT);
    // The measured size is clamped to the room. Text 120 wide in an area 80 wide takes 80, so a
    // right-aligned caption starts at area.left.
    const int width = std::min<int>(measured.right - measured.left, area.right - area.left);
    const int height = std::min<int>(measured.bottom - measured.top, area.bottom - area.top);
    RECT taken = area;
    // DT_LEFT is zero, so left-aligned text keeps the area's left edge.
    if (format & DT_RIGHT) {
        taken.left = area.right - width;
    } else if (format & DT_CENTER) {
        // Text 60 wide, centred in an area 100 wide, starts 20 pixels in.
        taken.left = area.left + (area.right - area.left - width) / 2;
    }
    taken.right = taken.left + width;
    // Multiline text carries no vertical flag, so it keeps the area's top.
    if (format & DT_BOTTOM) {
        taken.top = area.bottom - height;
    } else if (format & DT_VCENTER) {
        taken.top = area.top + (area.bottom - area.top - height) / 2;
    }
    taken.bottom = taken.top + height;
    return taken;
}

void CSkinButtonBox::OnHotTrack(const POINT* oldPoint, const POINT* newPoint, UINT oldHit,
                                UINT newHit) {
    CSkinButton::OnHotTrack(oldPoint, newPoint, oldHit, newHit);
    // Only the box changes with hovering, so a move that neither enters nor leaves the window
    // costs no repaint. The caption is left alone.
    if (!HotChanged(oldPoint, newPoint)) return;
    RECT box = GetBoxRect();
    ::InvalidateRect(GetHwnd(), &box, FALSE);
}
