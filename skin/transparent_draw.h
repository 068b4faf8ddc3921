#pragma once
// Draws a bitmap with one colour left out, stretched over a target rectangle
// or tiled along it. TransparentBlt from msimg32.dll does the work, looked up
// once; without it a monochrome mask is composed by hand to the same result.

#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>  // CLR_NONE

enum class PieceFit { kStretch, kTile };

// Draws bitmap (whole) into target of dc; transparent CLR_NONE draws it opaque.
void DrawTransparentBitmap(HDC dc, const RECT& target, HBITMAP bitmap, COLORREF transparent,
                           PieceFit fit = PieceFit::kStretch);

// The hand-made path, also used when TransparentBlt is missing: exposed so
// that both paths can be compared.
BOOL TransparentBltByMask(HDC dc, int x, int y, int width, int height, HDC source, int sourceX,
                          int sourceY, int sourceWidth, int sourceHeight, COLORREF transparent);

// True when msimg32.dll provides TransparentBlt here.
bool HasSystemTransparentBlt();
