/*
 * Paints a square arrow button. The background colour fills the rectangle first. Then either the
 * skin's bitmap for the direction and state is drawn with its transparent colour left out, or,
 * when the skin gives no bitmap, a rounded rectangle is drawn in colours mixed from the scheme's
 * face and window colours. A filled triangle in the text colour goes on top. ArrowBitmapKind maps
 * the direction to the bitmap kind the skin is asked for.
 */
#include "skin/arrow_button.h"

#include <algorithm>

#include "framework/gdi_objects.h"
#include "skin/color_math.h"
#include "skin/rect_drawing.h"
#include "skin/skin_colors.h"
#include "skin/skin_ctrl.h"
#include "skin/transparent_draw.h"

namespace {

// The face without bitmaps: a rounded square, lighter when hot, deeper when
// pressed, flat when disabled.
void DrawPlainFace(CSkinCtrl& skin, HDC dc, const RECT& rect, int state) {
    const COLORREF face = skin.GetColor(skin_color::BTNFACE);
    const COLORREF window = skin.GetColor(skin_color::WINDOW);
    COLORREF fill = face;
    // Hot mixes window and face 50/50 and disabled mixes them 40/60, while pressed darkens the
    // face to 85 percent.
    if (state == arrow_state::kHot) fill = BlendColors(window, face, 50);
    if (state == arrow_state::kPressed) fill = DarkenColor(face, 85);
    if (state == arrow_state::kDisabled) fill = BlendColors(window, face, 40);
    const COLORREF edge = DarkenColor(face, state == arrow_state::kDisabled ? 80 : 62);
    CPen pen(::CreatePen(PS_SOLID, 1, edge));
    CBrush brush(::CreateSolidBrush(fill));
    // Without either GDI object nothing more is drawn, and only the background filled by the
    // caller stays.
    if (!pen || !brush) return;
    ScopedSelect penSelected(dc, pen.Get());
    ScopedSelect brushSelected(dc, brush.Get());
    ::RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, 5, 5);
}

// A filled triangle centred in rect; a shape rather than a font glyph, so it
// shows at every size the button takes.
void DrawArrowGlyph(HDC dc, const RECT& rect, ArrowDirection direction, COLORREF color) {
    const int cx = (rect.left + rect.right) / 2;
    const int cy = (rect.top + rect.bottom) / 2;
    // Half the triangle's base is a quarter of the shorter side, at least 2. A 21 by 21 rect from
    // 0 gives cx = cy = 10 and half = 5, so a down arrow has corners (5, 8) and (15, 8) and its
    // tip at (10, 13).
    const int half =
        std::max(2, static_cast<int>(std::min(rect.right - rect.left, rect.bottom - rect.top)) / 4);
    POINT points[3];
    switch (direction) {
        case ArrowDirection::kUp:
            points[0] = {cx - half, cy + half / 2};
            points[1] = {cx + half, cy + half / 2};
            points[2] = {cx, cy - half / 2 - 1};
            break;
        case ArrowDirection::kDown:
            points[0] = {cx - half, cy - half / 2};
            points[1] = {cx + half, cy - half / 2};
            points[2] = {cx, cy + half / 2 + 1};
            break;
        case ArrowDirection::kLeft:
            points[0] = {cx + half / 2, cy - half};
            points[1] = {cx + half / 2, cy + half};
            points[2] = {cx - half / 2 - 1, cy};
            break;
        case ArrowDirection::kRight:
            points[0] = {cx - half / 2, cy - half};
            points[1] = {cx - half / 2, cy + half};
            points[2] = {cx + half / 2 + 1, cy};
            break;
    }
    CPen pen(::CreatePen(PS_SOLID, 1, color));
    CBrush brush(::CreateSolidBrush(color));
    if (!pen || !brush) return;
    ScopedSelect penSelected(dc, pen.Get());
    ScopedSelect brushSelected(dc, brush.Get());
    ::Polygon(dc, points, 3);
}

}  // namespace

int ArrowBitmapKind(ArrowDirection direction) {
    switch (direction) {
        case ArrowDirection::kUp:
            return 11;
        case ArrowDirection::kDown:
            return 12;
        case ArrowDirection::kLeft:
            return 13;
        case ArrowDirection::kRight:
            return 14;
    }
    // Reached only for a value outside the four named directions.
    return kArrowBitmapFallback;
}

void DrawArrowButton(CSkinCtrl& skin, HDC dc, const RECT& rect, ArrowDirection direction, int state,
                     COLORREF background) {
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    // The background goes down first so that it shows through the pixels the bitmap leaves
    // transparent and the corners outside the rounded face.
    FillSolid(dc, rect, background);
    COLORREF transparent = CLR_NONE;
    if (HBITMAP bitmap =
            skin.GetBitmap(ArrowBitmapKind(direction), state, &transparent, kArrowBitmapFallback)) {
        DrawTransparentBitmap(dc, rect, bitmap, transparent);
    } else {
        DrawPlainFace(skin, dc, rect, state);
    }
    const int text =
        state == arrow_state::kDisabled ? skin_color::GRAYTEXT : skin_color::WINDOWTEXT;
    DrawArrowGlyph(dc, rect, direction, skin.GetColor(text));
}
