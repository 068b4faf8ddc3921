#include "skin/skin_ctrl_mgr.h"

#include <cstring>
#include <vector>

#include "framework/callback_barrier.h"
#include "skin/nc_scroll_tracking.h"
#include "skin/os_class.h"
#include "skin/skin_ctrl_reflector.h"
#include "skin/skin_factory.h"

namespace {
// Sets a flag for as long as it lives and puts the old value back however the
// scope is left, an exception included.
class ScopedFlag {
   public:
    explicit ScopedFlag(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~ScopedFlag() { m_flag = m_old; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

   private:
    bool& m_flag;
    bool m_old;
};
}  // namespace

CSkinCtrlMgr& CSkinCtrlMgr::Instance() {
    static CSkinCtrlMgr manager;
    return manager;
}

CSkinCtrlMgr::CSkinCtrlMgr() {
    // The subclass map and the scroll-bar drag must outlive the manager,
    // whose shutdown unhooks windows and ends a drag.
    CSubclassWndMap::Instance();
    CNcScrollTracking::Instance();
}

CSkinCtrlMgr::~CSkinCtrlMgr() {
    Shutdown();
}

BOOL CSkinCtrlMgr::Initialize(DWORD flags, CSkinCtrlFilter* filter) {
    if (GetOsClass() >= 5 && IsThemeSwitchOn()) return FALSE;
    m_filter = filter;
    m_flags = flags;
    if (!InstallHook(WH_CALLWNDPROC, &CSkinCtrlMgr::CallWndProcHook)) return FALSE;
    if ((flags & kHotTracking) && !m_timerId) {
        m_timerId = ::SetTimer(nullptr, 0, 100, &CSkinCtrlMgr::HotTimerProc);
    }
    return TRUE;
}

void CSkinCtrlMgr::Shutdown() {
    m_shuttingDown = true;
    m_filter = nullptr;
    SetThemeSwitch(true);
    KillHotTimer();
    CNcScrollTracking::Instance().End();
    ReleaseHooks();
    // Each detach may detach children too, so the map is read afresh each time.
    while (!m_skinCtrls.empty()) DetachWindow(m_skinCtrls.begin()->first);
    m_hot = nullptr;
    m_globals.Reset();
    m_shuttingDown = false;
}

void CSkinCtrlMgr::KillHotTimer() {
    if (m_timerId) ::KillTimer(nullptr, m_timerId);
    m_timerId = 0;
}

void CSkinCtrlMgr::RefreshAll() {
    std::vector<HWND> windows;
    windows.reserve(m_skinCtrls.size());
    for (const auto& [hwnd, skin] : m_skinCtrls) {
        if (skin && skin->GetHwnd()) windows.push_back(hwnd);
    }
    // A redraw may change the map; each window is looked up again.
    for (HWND hwnd : windows) {
        if (CSkinCtrl* skin = GetSkinCtrl(hwnd)) skin->OnSkinChanged();
    }
}

CSkinCtrl* CSkinCtrlMgr::GetSkinCtrl(HWND hwnd) const {
    if (!hwnd) return nullptr;
    auto found = m_skinCtrls.find(hwnd);
    return found == m_skinCtrls.end() ? nullptr : found->second.get();
}

// --- The hook

LRESULT CALLBACK CSkinCtrlMgr::CallWndProcHook(int code, WPARAM wParam, LPARAM lParam) {
    CSkinCtrlMgr& manager = Instance();
    if (code == HC_ACTION && lParam) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        MSG message{call->hwnd, call->message, call->wParam, call->lParam, 0, {0, 0}};
        CallbackBarrier([&] { manager.OnHookMessage(message); });
    }
    return ::CallNextHookEx(manager.Hook(), code, wParam, lParam);
}

void CSkinCtrlMgr::OnHookMessage(const MSG& message) {
    if (m_shuttingDown) return;
    // A window that goes is always let go, even while the manager is busy, so
    // that no skin object is left behind for a handle that may come again.
    if (message.message == WM_NCDESTROY) {
        DetachWindow(message.hwnd);
        return;
    }
    if (m_insideHook) return;
    HWND target = nullptr;
    switch (message.message) {
        case WM_SHOWWINDOW:
            if (message.wParam) target = message.hwnd;
            break;
        case WM_STYLECHANGED: {
            const auto* change = reinterpret_cast<const STYLESTRUCT*>(message.lParam);
            if (static_cast<int>(message.wParam) == GWL_STYLE && change &&
                (change->styleNew & WS_VISIBLE)) {
                target = message.hwnd;
            }
            break;
        }
        case WM_PARENTNOTIFY:
            if (LOWORD(message.wParam) == WM_CREATE)
                target = reinterpret_cast<HWND>(message.lParam);
            break;
        default:
            break;
    }
    if (!target) return;
    // The windows an attach creates or shows pass the hook again meanwhile;
    // they are attached as children of target, not on their own.
    ScopedFlag inside(m_insideHook);
    AttachWindow(target);
}

// --- Attaching and detaching

void CSkinCtrlMgr::AttachWindow(HWND hwnd) {
    if (!::IsWindow(hwnd)) return;
    char className[128] = {};
    ::GetClassNameA(hwnd, className, sizeof className);
    if (CSkinCtrl* existing = GetSkinCtrl(hwnd)) {
        existing->OnSkinChanged();
        return;
    }
    std::unique_ptr<CSkinCtrl> made = MakeSkinCtrl(hwnd, className);
    if (!made) return;
    // The object draws from the first paint of its attach on, so it has the
    // colours and is found by its children before it is hooked.
    made->SetGlobals(&m_globals);
    CSkinCtrl* skin = made.get();
    m_skinCtrls[hwnd] = std::move(made);
    if (!skin->AttachWindow(hwnd)) {
        m_skinCtrls.erase(hwnd);
        return;
    }
    for (HWND child = ::GetWindow(hwnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        AttachWindow(child);
    }
}

std::unique_ptr<CSkinCtrl> CSkinCtrlMgr::MakeSkinCtrl(HWND hwnd, const char* className) {
    DWORD style = static_cast<DWORD>(::GetWindowLongPtrA(hwnd, GWL_STYLE));
    if (style & WS_CHILD) {
        std::unique_ptr<CSkinCtrl> supplied;
        if (m_filter && m_filter->WantsToSkin(hwnd, className, supplied)) return supplied;
        return CreateSkinCtrl(ChooseSkin(NormaliseClassName(className), style));
    }
    // A top-level window is served only for its children's sake.
    if (!::GetWindow(hwnd, GW_CHILD)) return nullptr;
    return std::make_unique<CSkinCtrlReflector>(
        std::strcmp(className, "#32770") == 0 ? skin_flag::kEraseBkgnd : 0);
}

void CSkinCtrlMgr::DetachWindow(HWND hwnd) {
    auto found = m_skinCtrls.find(hwnd);
    if (found == m_skinCtrls.end()) return;
    std::unique_ptr<CSkinCtrl> skin = std::move(found->second);
    m_skinCtrls.erase(found);
    if (skin.get() == m_hot) m_hot = nullptr;
    // The children were attached after the window; they let go first.
    for (HWND child = ::GetWindow(hwnd, GW_CHILD); child;) {
        HWND next = ::GetWindow(child, GW_HWNDNEXT);
        DetachWindow(child);
        child = next;
    }
    if (skin) skin->DetachWindow();
}
