/*
 * Shared helpers for the skin tests. A filter given to the manager at start hands controls with
 * the recorded id a RecordingSkinCtrl, whose callbacks append strings to one process-wide log that
 * tests clear and search. A one-shot flag makes the filter's next allocation throw. The rest pumps
 * messages, moves the cursor, reads pixels, saves optional screenshots and counts the thread's
 * windows and its pending delayed-redraw windows. StartSkinForTests must run before windows are
 * made, and it turns the theme switch off before Initialize.
 */
#include "tests/win/skin_test_support.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>
#include <utility>

#include "skin/os_class.h"
#include "skin/skin_colors.h"
#include "tests/win/skin_test_resource.h"

namespace {

// A null point means the cursor was outside, so entering logs "hot out in", moving within logs
// "hot in in" and leaving logs "hot in out".
std::string Describe(const POINT* point) {
    return point ? "in" : "out";
}

// One-shot flag, set by FailNextRecordedSkinAllocation and cleared by the filter's next recorded
// control.
bool g_failNextRecordedSkin = false;

class RecordingFilter : public CSkinCtrlFilter {
   public:
    // Returns FALSE for every other id, leaving that window to the manager's own choice; the class
    // name is not used.
    BOOL WantsToSkin(HWND hwnd, const char*, std::unique_ptr<CSkinCtrl>& skin) override {
        if (::GetDlgCtrlID(hwnd) != IDC_SKIN_RECORDED) return FALSE;
        // std::exchange clears the flag before the throw, so only one allocation fails.
        if (std::exchange(g_failNextRecordedSkin, false)) throw std::bad_alloc();
        // The flags of an edit: frame, non-client painting, erasing, control colours;
        // custom draw too, so its notifications can be checked.
        skin = std::make_unique<RecordingSkinCtrl>(0x79);
        return TRUE;
    }
};

// A global, so it lasts as long as the manager that was given it in Initialize.
RecordingFilter g_filter;

BOOL CALLBACK CountChildren(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

// Counts the top-level window and then every descendant, since EnumChildWindows also walks
// grandchildren.
BOOL CALLBACK CountWindow(HWND hwnd, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    ::EnumChildWindows(hwnd, &CountChildren, count);
    return TRUE;
}

// Counts top-level windows of the delayed-redraw class; a name longer than the 64-byte buffer is
// cut off and cannot match.
BOOL CALLBACK CountDelayedRedraw(HWND hwnd, LPARAM count) {
    char className[64] = {};
    ::GetClassNameA(hwnd, className, sizeof className);
    if (std::strcmp(className, "QuillonDelayRedraw") == 0) ++*reinterpret_cast<int*>(count);
    return TRUE;
}

}  // namespace

bool SkinLog::Has(const std::string& call) const {
    return IndexOf(call) >= 0;
}

// Linear search for the first equal entry; -1 when absent.
int SkinLog::IndexOf(const std::string& call) const {
    auto found = std::find(calls.begin(), calls.end(), call);
    return found == calls.end() ? -1 : static_cast<int>(found - calls.begin());
}

// Function-local static, made on first use and shared by all tests in the process.
SkinLog& RecordedCalls() {
    static SkinLog log;
    return log;
}

// Logs first, then lets the base class redraw as usual.
void RecordingSkinCtrl::OnSkinChanged() {
    RecordedCalls().Add("skin changed");
    CSkinCtrl::OnSkinChanged();
}

void RecordingSkinCtrl::OnNcPaint(HDC dc) {
    RecordedCalls().Add("nc paint");
    CSkinCtrl::OnNcPaint(dc);
}

// Only logs, without calling the base class.
void RecordingSkinCtrl::OnFocus(BOOL gained) {
    RecordedCalls().Add(gained ? "focus gained" : "focus lost");
}

void RecordingSkinCtrl::OnHotTrack(const POINT* oldPoint, const POINT* newPoint, UINT oldHit,
                                   UINT newHit) {
    RecordedCalls().Add("hot " + Describe(oldPoint) + " " + Describe(newPoint));
    CSkinCtrl::OnHotTrack(oldPoint, newPoint, oldHit, newHit);
}

void RecordingSkinCtrl::OnParentCommand(UINT code) {
    RecordedCalls().Add("parent command " + std::to_string(code));
}

void RecordingSkinCtrl::OnCommand(UINT code) {
    RecordedCalls().Add("command " + std::to_string(code));
}

// CDRF_DODEFAULT lets the control draw itself normally; the stage is logged in decimal.
LRESULT RecordingSkinCtrl::OnCustomDraw(NMHDR*, DWORD stage) {
    RecordedCalls().Add("custom draw " + std::to_string(stage));
    return CDRF_DODEFAULT;
}

// Runs once per process. If Initialize fails the colours are left unset and later calls do not
// retry.
void StartSkinForTests() {
    static const bool started = [] {
        SetThemeSwitch(false);
        CSkinCtrlMgr& manager = CSkinCtrlMgr::Instance();
        if (!manager.Initialize(CSkinCtrlMgr::kHotTracking, &g_filter)) return false;
        CSkinGlobals& globals = manager.Globals();
        globals.SetColor(skin_color::PARENTBKGND, kParentBackground);
        globals.SetColor(skin_color::WINDOW, kWindowColor);
        globals.SetColor(skin_color::WINDOWTEXT, RGB(0, 0, 0));
        globals.SetColor(skin_color::BTNFACE, kParentBackground);
        return true;
    }();
    (void)started;
}

// Drains the queue, then returns once the deadline has passed, otherwise sleeps 5 ms and drains
// again. Example: PumpFor(250) drains about every 5 ms for 250 ms; PumpFor(0) drains once.
void PumpFor(int ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
        if (std::chrono::steady_clock::now() >= end) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

namespace {

// Expects rows already padded to four bytes. Offsets: 14 + 40 = 54 header bytes, so bfSize is 54
// plus the image size.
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

// Without the environment folder it returns true and does nothing, so screenshots stay optional.
// The window is clipped to the screen, and a window fully off screen gives false.
bool SaveWindowScreenshot(HWND window, const std::string& fileName) {
    const char* folder = std::getenv("QUILLON_SCREENSHOT_DIR");
    if (!folder || !*folder) return true;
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
        // Each 24-bit row is rounded up to four bytes; width 101 gives 303 bytes, stored as 304.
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

// Moves the cursor to the bottom-right screen pixel, away from the test windows.
void ParkCursor() {
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
}

// Tries for up to 2000 ms in steps of stepMs, moving the cursor only when it is not already at the
// point, so a stepMs of 50 allows 40 tries.
bool MoveCursorUntil(POINT point, const std::function<bool()>& done, int stepMs) {
    for (int waited = 0; waited < 2000; waited += stepMs) {
        POINT now{};
        if (!::GetCursorPos(&now) || now.x != point.x || now.y != point.y) {
            ::SetCursorPos(point.x, point.y);
        }
        PumpFor(stepMs);
        if (done()) return true;
    }
    return false;
}

// Prints the window through WM_PRINT into a black-filled bitmap of its size, so the pixel is taken
// relative to the window's top-left, and anything left unpainted reads as black.
COLORREF PrintedPixel(HWND hwnd, int x, int y) {
    RECT window{};
    ::GetWindowRect(hwnd, &window);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    RECT all{0, 0, width, height};
    ::FillRect(memory, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    ::SendMessageA(hwnd, WM_PRINT, reinterpret_cast<WPARAM>(memory),
                   PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
    COLORREF pixel = ::GetPixel(memory, x, y);
    ::SelectObject(memory, previous);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return pixel;
}

// Repaints at once and then reads from the window DC, non-client area included, so the result is
// what is on screen, including anything that covers the window.
COLORREF ScreenPixel(HWND hwnd, int x, int y) {
    ::RedrawWindow(hwnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    HDC dc = ::GetWindowDC(hwnd);
    COLORREF pixel = ::GetPixel(dc, x, y);
    ::ReleaseDC(hwnd, dc);
    return pixel;
}

// Counts the thread's top-level windows and all their descendants.
int ThreadWindowCount() {
    int count = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CountWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

void FailNextRecordedSkinAllocation() {
    g_failNextRecordedSkin = true;
}

// Used to check that no delayed-redraw windows are still waiting.
int PendingDelayedRedraws() {
    int count = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CountDelayedRedraw,
                        reinterpret_cast<LPARAM>(&count));
    return count;
}
