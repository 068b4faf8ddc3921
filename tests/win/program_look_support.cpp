#include "tests/win/program_look_support.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "mainwindow/skin_scheme.h"
#include "tests/win/skin_test_support.h"

namespace {

// Time for the skin's deferred repaints (the longest waits 200 ms).
constexpr int kSettleMs = 300;

bool WriteBmp(const std::string& path, int width, int height, const std::vector<BYTE>& rows) {
    const DWORD imageSize = static_cast<DWORD>(rows.size());
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    file.bfSize = file.bfOffBits + imageSize;
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;  // bottom-up, as BMP files usually are
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    info.biSizeImage = imageSize;
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    bool written = std::fwrite(&file, sizeof file, 1, out) == 1 &&
                   std::fwrite(&info, sizeof info, 1, out) == 1 &&
                   std::fwrite(rows.data(), 1, rows.size(), out) == rows.size();
    return std::fclose(out) == 0 && written;
}

}  // namespace

void StartProgramSkin() {
    static const bool started = [] {
        StartSkin();
        return true;
    }();
    (void)started;
}

void ParkCursor() {
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
}

void RepaintFully(HWND window) {
    ::RedrawWindow(window, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpFor(kSettleMs);
}

bool SaveScreenshot(HWND window, const std::string& fileName) {
    const char* folder = std::getenv("QUILLON_SCREENSHOT_DIR");
    if (!folder || !*folder) return true;
    RepaintFully(window);
    RECT rect{};
    ::GetWindowRect(window, &rect);
    RECT screen{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    ::IntersectRect(&rect, &rect, &screen);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return false;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screenDc = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateDIBSection(screenDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = ::CreateCompatibleDC(screenDc);
    bool copied = false;
    std::vector<BYTE> rows;
    if (bitmap && memory) {
        HGDIOBJ previous = ::SelectObject(memory, bitmap);
        copied = ::BitBlt(memory, 0, 0, width, height, screenDc, rect.left, rect.top, SRCCOPY);
        ::GdiFlush();
        const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~static_cast<size_t>(3);
        const BYTE* start = static_cast<const BYTE*>(bits);
        rows.assign(start, start + stride * static_cast<size_t>(height));
        ::SelectObject(memory, previous);
    }
    if (memory) ::DeleteDC(memory);
    if (bitmap) ::DeleteObject(bitmap);
    ::ReleaseDC(nullptr, screenDc);
    return copied && WriteBmp(std::string(folder) + "\\" + fileName, width, height, rows);
}

COLORREF DialogUnitPixel(HWND dialog, int x, int y) {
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
    POINT point{x < 0 ? client.right + x : x, y < 0 ? client.bottom + y : y};
    ::ClientToScreen(window, &point);
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return ScreenPixel(window, point.x - rect.left, point.y - rect.top);
}

COLORREF LowerScrollTrackPixel(HWND window) {
    RECT client{};
    ::GetClientRect(window, &client);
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
    HDC dc = ::GetWindowDC(window);
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) pixels.push_back(::GetPixel(dc, x, y));
    }
    ::ReleaseDC(window, dc);
    return pixels;
}
