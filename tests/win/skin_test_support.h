#pragma once
// Shared by the skin tests: the manager started once per test program with a
// filter that gives controls of IDC_SKIN_RECORDED a recording skin object,
// the program's colours, and helpers to wait and look at pixels.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "skin/skin_ctrl.h"
#include "skin/skin_ctrl_mgr.h"

// What a recording skin object was asked to do, in order.
struct SkinLog {
    std::vector<std::string> calls;
    void Add(const std::string& call) { calls.push_back(call); }
    bool Has(const std::string& call) const;
    // Position of the first such call, or -1.
    int IndexOf(const std::string& call) const;
    void Clear() { calls.clear(); }
};

// Calls of the recording objects made since the last Clear().
SkinLog& RecordedCalls();

class RecordingSkinCtrl : public CSkinCtrl {
   public:
    explicit RecordingSkinCtrl(DWORD flags) : CSkinCtrl(flags) {}
    void OnSkinChanged() override;
    void OnNcPaint(HDC dc) override;
    void OnFocus(BOOL gained) override;
    void OnHotTrack(const POINT* oldPoint, const POINT* newPoint, UINT oldHit,
                    UINT newHit) override;
    void OnParentCommand(UINT code) override;
    void OnCommand(UINT code) override;
    LRESULT OnCustomDraw(NMHDR* header, DWORD stage) override;
};

// The program's colours, as the main window sets them.
constexpr COLORREF kParentBackground = RGB(100, 186, 221);
constexpr COLORREF kWindowColor = RGB(213, 240, 247);

// Starts the manager for the whole test program (idempotent).
void StartSkinForTests();
// Handles messages for ms milliseconds (timers included).
void PumpFor(int ms);
// Puts the cursor in a corner of the display, away from every window, so
// that nothing shows in its hot state (an earlier test may have left it anywhere).
void ParkCursor();
// Puts the cursor at point (screen) and handles messages in steps of stepMs
// until done() holds or 2 s have passed. The pointer is put back while the
// display reports it elsewhere: a late motion event of the virtual display
// can move it.
bool MoveCursorUntil(POINT point, const std::function<bool()>& done, int stepMs = 50);
// The colour of a pixel of what the window prints of itself (WM_PRINT of
// frame, background and client), in window coordinates.
COLORREF PrintedPixel(HWND hwnd, int x, int y);
// The colour of a pixel of the window as it shows on the display, after a
// full repaint, in window coordinates. (Printing a top-level window is no
// help here: Wine prints its client area at the window's origin.)
COLORREF ScreenPixel(HWND hwnd, int x, int y);
// Writes what the display shows of the window (frame included) as a 24-bit
// BMP named fileName into the folder QUILLON_SCREENSHOT_DIR names, for a
// person to look at. True when written, or when that variable is unset and
// nothing is wanted.
bool SaveWindowScreenshot(HWND window, const std::string& fileName);
// The next recording skin object cannot be allocated: making it throws
// std::bad_alloc inside the skin manager's hook.
void FailNextRecordedSkinAllocation();
// Windows of this thread, top-level and children.
int ThreadWindowCount();
// The hidden windows of this thread that wait to repaint another one later.
int PendingDelayedRedraws();
