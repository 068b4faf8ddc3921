// The skin manager's tracking of a non-client scroll-bar drag. While the user
// drags a skinned window's non-client scroll bar, the system runs its own
// tracking loop and draws its own scroll bar. A message-filter hook,
// installed for that loop only, lets the skin paint its scroll bars over the
// system's. One tracking at a time.

#include "framework/callback_barrier.h"
#include "skin/skin_ctrl_mgr.h"

void CSkinCtrlMgr::BeginNcScrollTracking(CSkinCtrl* skin, bool vertical) {
    EndNcScrollTracking();
    m_ncScrollTracked = skin;
    m_ncScrollVertical = vertical;
    InstallExtraHook(kNcScrollHookSlot, WH_MSGFILTER, &CSkinCtrlMgr::MessageFilterHook);
}

void CSkinCtrlMgr::EndNcScrollTracking() {
    ReleaseExtraHook(kNcScrollHookSlot);
    m_ncScrollTracked = nullptr;
}

void CSkinCtrlMgr::EndNcScrollTrackingIfButtonReleased() {
    if (ExtraHook(kNcScrollHookSlot) && !(::GetAsyncKeyState(VK_LBUTTON) & 0x8000)) {
        EndNcScrollTracking();
    }
}

void CSkinCtrlMgr::ForgetNcScrollTracking(CSkinCtrl* skin) {
    if (skin && skin == m_ncScrollTracked) EndNcScrollTracking();
}

bool CSkinCtrlMgr::IsNcScrollBarTracked(const CSkinCtrl* skin, bool vertical) const {
    return skin && skin == m_ncScrollTracked && vertical == m_ncScrollVertical;
}

LRESULT CALLBACK CSkinCtrlMgr::MessageFilterHook(int code, WPARAM wParam, LPARAM lParam) {
    CSkinCtrlMgr& manager = Instance();
    if (code >= 0 && manager.m_ncScrollTracked) {
        CallbackBarrier([&manager] { manager.m_ncScrollTracked->RedrawNcScrollbars(); });
    }
    return ::CallNextHookEx(manager.ExtraHook(kNcScrollHookSlot), code, wParam, lParam);
}
