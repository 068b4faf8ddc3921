#pragma once
// Colour mixing for edges and shades derived from the scheme's colours.

#include <windows.h>

// percent of a, the rest of b.
inline COLORREF BlendColors(COLORREF a, COLORREF b, int percent) {
    auto mix = [percent](int x, int y) { return (x * percent + y * (100 - percent)) / 100; };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)),
               mix(GetBValue(a), GetBValue(b)));
}

// The colour darkened to percent of its brightness.
inline COLORREF DarkenColor(COLORREF color, int percent) {
    return BlendColors(color, RGB(0, 0, 0), percent);
}

// The outline of frames and boxes: a darker shade of the surroundings, darker
// still when highlighted (under the cursor or holding the focus), faded
// halfway towards the inside colour when disabled.
inline COLORREF EdgeColor(COLORREF surroundings, COLORREF inside, bool highlighted, bool enabled) {
    const COLORREF edge = DarkenColor(surroundings, highlighted ? 40 : 62);
    return enabled ? edge : BlendColors(edge, inside, 50);
}
