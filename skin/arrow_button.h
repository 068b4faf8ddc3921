#pragma once
// The skin's arrow button: the drop-down button of combo boxes and any other
// square button that carries an arrow. Its face comes from the arrow bitmaps
// (the kind of the direction, else kind 10, which stands in for all four);
// without them a rounded face of the scheme's colours is drawn instead. An
// arrow glyph is drawn on top either way.

#include <windows.h>

class CSkinCtrl;

enum class ArrowDirection { kUp, kDown, kLeft, kRight };

// Draw states, as the arrow bitmaps are indexed.
namespace arrow_state {
constexpr int kHot = 0;
constexpr int kNormal = 1;
constexpr int kPressed = 2;
constexpr int kDisabled = 3;
}  // namespace arrow_state

// Bitmap kind of the direction (11 to 14); kind 10 is their common fallback.
int ArrowBitmapKind(ArrowDirection direction);
constexpr int kArrowBitmapFallback = 10;

// Paints the button into rect of dc with background behind it, through the
// colours and bitmaps of skin.
void DrawArrowButton(CSkinCtrl& skin, HDC dc, const RECT& rect, ArrowDirection direction, int state,
                     COLORREF background);
