/*
 * Paints push buttons. OnPaint takes the draw state, then draws the face, the caption and the
 * focus mark into an off-screen canvas. The face comes from the three bitmap pieces of that state,
 * or is a rounded rectangle when the left piece is missing. OnPaint declines owner-drawn and user
 * buttons by returning FALSE, and AttachWindow adds kDrawItemAfter to their flags. Hot tracking
 * repaints the whole button when the cursor enters or leaves it.
 */
#include "skin/skin_button_push.h"

#include <algorithm>
#include <string>

#include "framework/gdi_objects.h"
#include "skin/button_drawing.h"
#include "skin/offscreen_canvas.h"
#include "skin/rect_drawing.h"
#include "skin/skin_colors.h"
#include "skin/transparent_draw.h"

namespace {

int BitmapWidth(HBITMAP bitmap) {
    BITMAP info{};
    // A failed GetObjectA returns 0, so an unreadable bitmap counts as 0 pixels wide.
    return bitmap && ::GetObjectA(bitmap, sizeof info, &info) ? info.bmWidth : 0;
}

}  // namespace

BOOL CSkinButtonPush::AttachWindow(HWND hwnd) {
    if (!CSkinButton::AttachWindow(hwnd)) return FALSE;
    // This check follows the base attach, which records the button style that IsOwnerDrawn reads.
    if (IsOwnerDrawn()) SetTypeFlags(GetTypeFlags() | skin_flag::kDrawItemAfter);
    return TRUE;
}

bool CSkinButtonPush::IsOwnerDrawn() const {
    return GetButtonStyle() == BS_OWNERDRAW || GetButtonStyle() == BS_USERBUTTON;
}

int CSkinButtonPush::GetDrawState() {
    HWND hwnd = GetHwnd();
    // Disabled takes priority over pressed, and pressed over hot.
    if (!::IsWindowEnabled(hwnd)) return kStateDisabled;
    if (SendMessage(BM_GETSTATE) & BST_PUSHED) return kStatePressed;
    return IsHot() ? kStateHot : kStateNormal;
}

BOOL CSkinButtonPush::OnPaint(HDC dc) {
    if (IsOwnerDrawn()) return FALSE;
    HWND hwnd = GetHwnd();
    RECT client{};
    ::GetClientRect(hwnd, &client);
    // A window with no client area has nothing to draw, yet counts as painted.
    if (client.right <= 0 || client.bottom <= 0) return TRUE;
    const int state = GetDrawState();
    // The focus mark depends on BST_FOCUS alone, whatever the draw state.
    const bool focused = (SendMessage(BM_GETSTATE) & BST_FOCUS) != 0;
    OffscreenCanvas canvas(dc, client.right, client.bottom);
    DrawFace(canvas.Get(), client, state);
    DrawCaption(canvas.Get(), client, state);
    if (focused) DrawFocusMark(canvas.Get(), client);
    return TRUE;
}

void CSkinButtonPush::DrawFace(HDC dc, const RECT& client, int state) {
    // The parent's background goes down first, so the bitmaps' transparent parts and the rounded
    // corners show it.
    FillSolid(dc, client, GetParentBkgndColor());
    COLORREF leftTransparent = CLR_NONE;
    HBITMAP left = GetBitmap(kLeftKind, state, &leftTransparent);
    // Without a left piece the rounded face is drawn. A missing middle or right piece is just
    // skipped.
    if (!left) {
        DrawRoundedFace(dc, client, state);
        return;
    }
    COLORREF middleTransparent = CLR_NONE;
    COLORREF rightTransparent = CLR_NONE;
    HBITMAP middle = GetBitmap(kMiddleKind, state, &middleTransparent);
    HBITMAP right = GetBitmap(kRightKind, state, &rightTransparent);
    const int width = client.right - client.left;
    int leftWidth = BitmapWidth(left);
    int rightWidth = BitmapWidth(right);
    // A button narrower than its two edges shares its width between them.
    if (leftWidth + rightWidth > width) {
        // The two edges share the width in proportion. A width of 24 with edges of 10 and 20 gives
        // MulDiv(24, 10, 30) = 8 on the left and 16 on the right, which leaves an empty middle.
        leftWidth = ::MulDiv(width, leftWidth, leftWidth + rightWidth);
        rightWidth = width - leftWidth;
    }
    const RECT leftPiece{client.left, client.top, client.left + leftWidth, client.bottom};
    const RECT rightPiece{client.right - rightWidth, client.top, client.right, client.bottom};
    // The middle piece covers whatever lies between the two edges.
    const RECT middlePiece{leftPiece.right, client.top, rightPiece.left, client.bottom};
    DrawTransparentBitmap(dc, leftPiece, left, leftTransparent);
    if (middle) DrawTransparentBitmap(dc, middlePiece, middle, middleTransparent);
    if (right) DrawTransparentBitmap(dc, rightPiece, right, rightTransparent);
}

// Without bitmaps: a rounded rectangle in the button face, lighter under the
// cursor, darker while pressed, faded when disabled.
void CSkinButtonPush::DrawRoundedFace(HDC dc, const RECT& client, int state) {
    const COLORREF face = GetBkgndColor();
    const COLORREF window = GetColor(skin_color::WINDOW);
    COLORREF fill = BlendColors(window, face, 45);
    // The draw state picks the fill: a different blend of the window colour and the face for hot,
    // normal and disabled, and a darkened face while pressed.
    switch (state) {
        case kStateHot:
            fill = BlendColors(window, face, 70);
            break;
        case kStatePressed:
            fill = DarkenColor(face, 85);
            break;
        case kStateDisabled:
            fill = BlendColors(window, face, 25);
            break;
        default:
            break;
    }
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    // A button 75 by 23 gets a radius of 23 / 2 - 4 = 7, an ellipse of 14. The clamp keeps very
    // small buttons square-cornered.
    const int radius = std::max(0, std::min(width, height) / 2 - 4);
    CPen pen(::CreatePen(PS_SOLID, 1,
                         EdgeColor(GetParentBkgndColor(), GetParentBkgndColor(),
                                   state == kStatePressed, state != kStateDisabled)));
    ScopedSelect penSelected(dc, pen.Get());
    ScopedSelect brushSelected(dc, GetBrush(fill));
    ::RoundRect(dc, client.left, client.top, client.right, client.bottom, 2 * radius, 2 * radius);
}

void CSkinButtonPush::DrawCaption(HDC dc, const RECT& client, int state) {
    HWND hwnd = GetHwnd();
    const std::wstring text = button_drawing::WindowText(hwnd);
    if (text.empty()) return;
    const DWORD style = static_cast<DWORD>(::GetWindowLongPtrA(hwnd, GWL_STYLE));
    RECT area = client;
    ::InflateRect(&area, -4, -2);
    // The caption sinks a pixel while the button is held down.
    if (state == kStatePressed) ::OffsetRect(&area, 1, 1);
    UINT format = button_drawing::HorizontalAlignment(style, DT_CENTER);
    if (style & BS_MULTILINE) {
        // Word-wrapped lines, centred as a block.
        RECT measured = area;
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured,
                    format | DT_WORDBREAK | DT_CALCRECT);
        // The spare height is split evenly. An area 40 high holding 16 pixels of text moves down
        // 12. Text taller than the area starts at its top.
        const int spare = (area.bottom - area.top) - (measured.bottom - measured.top);
        if (spare > 0) area.top += spare / 2;
        format |= DT_WORDBREAK;
    } else {
        // A single line is centred vertically in the inset area.
        format |= DT_SINGLELINE | DT_VCENTER;
    }
    ScopedSelect fontSelected(dc, GetCaptionFont());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(
        dc, GetColor(state == kStateDisabled ? skin_color::GRAYTEXT : skin_color::WINDOWTEXT));
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format);
}

void CSkinButtonPush::DrawFocusMark(HDC dc, const RECT& client) {
    RECT mark = client;
    ::InflateRect(&mark, -3, -3);
    // Inside a button too small for the 3-pixel inset, no focus mark is drawn.
    if (mark.right <= mark.left || mark.bottom <= mark.top) return;
    ::SetBkColor(dc, RGB(255, 255, 255));
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::DrawFocusRect(dc, &mark);
}

void CSkinButtonPush::OnHotTrack(const POINT* oldPoint, const POINT* newPoint, UINT oldHit,
                                 UINT newHit) {
    CSkinButton::OnHotTrack(oldPoint, newPoint, oldHit, newHit);
    // The whole face depends on the hot state, so the whole button is invalidated, without
    // erasing.
    if (HotChanged(oldPoint, newPoint)) ::InvalidateRect(GetHwnd(), nullptr, FALSE);
}
