/*
 * Helpers for the look tests that read what the display shows. Each pixel reader turns a client or
 * dialog-unit point into screen coordinates and subtracts the window rectangle's corner, so
 * ScreenPixel gets window coordinates, frame included. Screenshots and area reads first call
 * RepaintFully, which pumps messages for kSettleMs so the skin's deferred repaints land before
 * anything is read.
 */
#include "tests/win/program_look_support.h"

#include <cstdlib>
#include <vector>

#include "mainwindow/skin_scheme.h"
#include "tests/win/skin_test_support.h"

namespace {

// Time for the skin's deferred repaints (the longest waits 200 ms).
constexpr int kSettleMs = 300;

}  // namespace

void StartProgramSkin() {
    // The static initializer runs StartSkin once per test process, however many tests call this.
    static const bool started = [] {
        StartSkin();
        return true;
    }();
    (void)started;
}

void RepaintFully(HWND window) {
    ::RedrawWindow(window, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpFor(kSettleMs);
}

bool SaveScreenshot(HWND window, const std::string& fileName) {
    RepaintFully(window);
    return SaveWindowScreenshot(window, fileName);
}

COLORREF DialogUnitPixel(HWND dialog, int x, int y) {
    // A zero-size rectangle makes MapDialogRect convert a single point from dialog units to
    // pixels.
    RECT point{x, y, x, y};
    ::MapDialogRect(dialog, &point);
    RECT window{};
    ::GetWindowRect(dialog, &window);
    POINT screen{point.left, point.top};
    ::ClientToScreen(dialog, &screen);
    return ScreenPixel(dialog, screen.x - window.left, screen.y - window.top);
}

COLORREF ClientPixel(HWND window, int x, int y) {
    RECT client{};
    ::GetClientRect(window, &client);
    // Negative offsets count back from the far edge: with client.right at 200, x = -2 gives 198.
    POINT point{x < 0 ? client.right + x : x, y < 0 ? client.bottom + y : y};
    ::ClientToScreen(window, &point);
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return ScreenPixel(window, point.x - rect.left, point.y - rect.top);
}

COLORREF LowerScrollTrackPixel(HWND window) {
    RECT client{};
    ::GetClientRect(window, &client);
    // The vertical scroll bar lies just right of the client area, so half its width past
    // client.right lands mid-bar, 3 pixels above the lower arrow.
    POINT point{client.right + ::GetSystemMetrics(SM_CXVSCROLL) / 2,
                client.bottom - ::GetSystemMetrics(SM_CYVSCROLL) - 3};
    ::ClientToScreen(window, &point);
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return ScreenPixel(window, point.x - rect.left, point.y - rect.top);
}

namespace {

// Runs read on a memory context holding the bitmap id of the program's resources.
template <class Read>
void WithResourceBitmap(int id, Read read) {
    HBITMAP bitmap = static_cast<HBITMAP>(
        ::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, 0));
    // When the resource does not load, read never runs, so BitmapColors returns an empty set and
    // BitmapPixel returns CLR_INVALID.
    if (!bitmap) return;
    HDC memory = ::CreateCompatibleDC(nullptr);
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    BITMAP info{};
    ::GetObjectA(bitmap, sizeof info, &info);
    read(memory, info.bmWidth, info.bmHeight);
    ::SelectObject(memory, previous);
    ::DeleteDC(memory);
    ::DeleteObject(bitmap);
}

}  // namespace

std::set<COLORREF> BitmapColors(int id) {
    std::set<COLORREF> colors;
    WithResourceBitmap(id, [&](HDC dc, int width, int height) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) colors.insert(::GetPixel(dc, x, y));
        }
    });
    colors.erase(RGB(255, 0, 0));
    return colors;
}

COLORREF BitmapPixel(int id, int x, int y) {
    COLORREF pixel = CLR_INVALID;
    WithResourceBitmap(id, [&](HDC dc, int, int) { pixel = ::GetPixel(dc, x, y); });
    return pixel;
}

std::vector<COLORREF> WindowRow(HWND window, int y, int first, int last) {
    return WindowArea(window, RECT{first, y, last, y + 1});
}

std::vector<COLORREF> WindowArea(HWND window, const RECT& area) {
    RepaintFully(window);
    std::vector<COLORREF> pixels;
    // A window DC's origin is the window's corner, so area uses window coordinates that include
    // the frame.
    HDC dc = ::GetWindowDC(window);
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) pixels.push_back(::GetPixel(dc, x, y));
    }
    ::ReleaseDC(window, dc);
    return pixels;
}
