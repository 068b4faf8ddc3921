#pragma once
// The skin manager: one per process. It installs a thread-local
// call-window-procedure hook, notices every window of the thread that is
// created, shown or made visible, makes a skin object for each window of a
// class it knows (see skin_factory.h) and attaches it by subclassing. It owns
// the skin objects and the shared colours and bitmaps, and drives hot tracking
// with a 100 ms timer.

#include <windows.h>

#include <memory>
#include <unordered_map>

#include "skin/hook_mgr.h"
#include "skin/skin_ctrl.h"
#include "skin/skin_globals.h"

// Lets a program supply skin objects itself for chosen child windows.
class CSkinCtrlFilter {
   public:
    virtual ~CSkinCtrlFilter() = default;
    // TRUE to take over the window: skin is then the object to attach, or
    // null to leave the window unskinned.
    virtual BOOL WantsToSkin(HWND hwnd, const char* className,
                             std::unique_ptr<CSkinCtrl>& skin) = 0;
};

class CSkinCtrlMgr : public CHookMgr<CSkinCtrlMgr> {
   public:
    static constexpr DWORD kHotTracking = 0x1;  // Initialize flag: run the hot-tracking timer

    // The one manager, created on first use and shut down when the process ends.
    static CSkinCtrlMgr& Instance();
    ~CSkinCtrlMgr();

    // Installs the hook (and the timer with kHotTracking). Returns 0 and
    // installs nothing on Windows XP and later while the theme switch is on.
    BOOL Initialize(DWORD flags, CSkinCtrlFilter* filter = nullptr);
    // Theme switch on, timer killed, every skin object detached and deleted,
    // shared GDI objects released. Runs at process end; callable earlier.
    void Shutdown();
    // Asks every skin object to redraw itself (after a change of the scheme).
    void RefreshAll();

    CSkinGlobals& Globals() { return m_globals; }

    // Attaches (or redraws) the window and its children; detaches the window
    // and its children. (CSkinCtrl::FromHandle finds a window's object.)
    void AttachWindow(HWND hwnd);
    void DetachWindow(HWND hwnd);

   private:
    CSkinCtrlMgr();
    static LRESULT CALLBACK CallWndProcHook(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK HotTimerProc(HWND, UINT, UINT_PTR, DWORD);
    void OnHookMessage(const MSG& message);
    // The manager's own skin object of a window; null when it has none.
    CSkinCtrl* GetSkinCtrl(HWND hwnd) const;
    // One hot-tracking step (the timer calls it every 100 ms).
    void OnHotTimer();
    std::unique_ptr<CSkinCtrl> MakeSkinCtrl(HWND hwnd, const char* className);
    void KillHotTimer();
    void NotifyHotChange(CSkinCtrl* skin, const POINT* oldPos, const POINT* newPos);

    DWORD m_flags = 0;
    UINT_PTR m_timerId = 0;
    // The object the hot-tracking timer saw under the cursor last.
    CSkinCtrl* m_hot = nullptr;
    std::unordered_map<HWND, std::unique_ptr<CSkinCtrl>> m_skinCtrls;
    bool m_shuttingDown = false;
    bool m_insideHook = false;
    CSkinGlobals m_globals;
    CSkinCtrlFilter* m_filter = nullptr;
};
