#pragma once
// For the look tests: screenshots of the program's windows as the display
// shows them, for a person to look at, and colours at chosen points.

#include <windows.h>

#include <set>
#include <string>
#include <vector>

// The skin started as the program starts it (once per test program); the main
// window sets the program's colours and bitmaps when it opens.
void StartProgramSkin();
// Repaints the window and everything in it, and lets the skin's deferred
// repaints run.
void RepaintFully(HWND window);
// Writes what the display shows of the window (frame included) as a 24-bit
// BMP named fileName into the folder QUILLON_SCREENSHOT_DIR names. True when
// written, or when that variable is unset and nothing is wanted.
bool SaveScreenshot(HWND window, const std::string& fileName);
// The display's pixel at a point of the dialog's client area given in dialog units.
COLORREF DialogUnitPixel(HWND dialog, int x, int y);
// The display's pixel at a point of a window's client area; negative
// coordinates count from the right or bottom edge (-1 is the last pixel).
COLORREF ClientPixel(HWND window, int x, int y);
// A pixel of the vertical scroll bar's track of a window scrolled to the
// top, just above the lower arrow, in client-relative display coordinates.
COLORREF LowerScrollTrackPixel(HWND window);
// The colours of a bitmap of the program's resources, its transparent pure
// red left out.
std::set<COLORREF> BitmapColors(int id);
// The colour of a pixel of a bitmap of the program's resources.
COLORREF BitmapPixel(int id, int x, int y);
// The display's pixels of a window along one row (window coordinates), from
// x = first up to, not including, x = last.
std::vector<COLORREF> WindowRow(HWND window, int y, int first, int last);
// The display's pixels of a rectangle of a window (window coordinates), row by row.
std::vector<COLORREF> WindowArea(HWND window, const RECT& area);
