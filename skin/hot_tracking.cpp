// The skin manager's hot tracking: every 100 ms the skin object under the
// cursor, and the ones it left, hear where the cursor went.

#include <cstring>
#include <vector>

#include "framework/callback_barrier.h"
#include "skin/skin_ctrl_mgr.h"

namespace {

using RealChildWindowFromPointFn = HWND(WINAPI*)(HWND, POINT);

// Finds disabled children too, which WindowFromPoint passes over.
HWND ChildUnderPoint(HWND parent, POINT client) {
    static RealChildWindowFromPointFn realChild = [] {
        HMODULE user = ::GetModuleHandleA("user32.dll");
        return user ? reinterpret_cast<RealChildWindowFromPointFn>(reinterpret_cast<void*>(
                          ::GetProcAddress(user, "RealChildWindowFromPoint")))
                    : nullptr;
    }();
    HWND child = realChild ? realChild(parent, client)
                           : ::ChildWindowFromPointEx(parent, client, CWP_SKIPINVISIBLE);
    return child ? child : parent;
}

HWND WindowUnderCursor(POINT screen) {
    HWND hwnd = ::WindowFromPoint(screen);
    if (!hwnd) return nullptr;
    char className[16] = {};
    ::GetClassNameA(hwnd, className, sizeof className);
    if (std::strcmp(className, "#32770") == 0) {
        POINT client = screen;
        ::ScreenToClient(hwnd, &client);
        hwnd = ChildUnderPoint(hwnd, client);
    }
    return hwnd;
}

// A window counts only while every window above it, up to and including its
// top-level window, is enabled (a dialog's owner is disabled under a modal box).
bool AncestorsEnabled(HWND hwnd) {
    HWND current = hwnd;
    while (::GetWindowLongPtrA(current, GWL_STYLE) & WS_CHILD) {
        current = ::GetParent(current);
        if (!current) return true;
        if (!::IsWindowEnabled(current)) return false;
    }
    return current == hwnd || ::IsWindowEnabled(current);
}

POINT ToWindowCoordinates(HWND hwnd, POINT screen) {
    RECT window{};
    ::GetWindowRect(hwnd, &window);
    return {screen.x - window.left, screen.y - window.top};
}

}  // namespace

void CALLBACK CSkinCtrlMgr::HotTimerProc(HWND, UINT, UINT_PTR, DWORD) {
    CallbackBarrier([] { Instance().OnHotTimer(); });
}

void CSkinCtrlMgr::OnHotTimer() {
    if (m_shuttingDown) return;
    if (::GetCapture() || (::GetAsyncKeyState(VK_LBUTTON) & 0x8000)) return;
    POINT position{};
    if (!::GetCursorPos(&position)) return;
    HWND under = WindowUnderCursor(position);
    if (under && !AncestorsEnabled(under)) under = nullptr;
    CSkinCtrl* newHot = GetSkinCtrl(under);

    const POINT oldPosition = CSkinCtrl::LastCursorPos();
    CSkinCtrl* oldHot = m_hot;
    CSkinCtrl::SetLastCursorPos(position);
    m_hot = newHot;

    if (newHot == oldHot) {
        if (!newHot) return;
        HWND hwnd = newHot->GetHwnd();
        UINT oldHit = static_cast<UINT>(
            newHot->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(oldPosition.x, oldPosition.y)));
        UINT newHit = static_cast<UINT>(
            newHot->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(position.x, position.y)));
        if (GetSkinCtrl(hwnd) != newHot) return;  // gone while answering
        POINT oldPoint = ToWindowCoordinates(hwnd, oldPosition);
        POINT newPoint = ToWindowCoordinates(hwnd, position);
        newHot->OnHotTrack(&oldPoint, &newPoint, oldHit, newHit);
        return;
    }
    if (oldHot) NotifyHotChange(oldHot, &oldPosition, nullptr);
    if (newHot) NotifyHotChange(newHot, nullptr, &position);
}

// The object and each skinned ancestor above it, until one has no skin object.
void CSkinCtrlMgr::NotifyHotChange(CSkinCtrl* skin, const POINT* oldPos, const POINT* newPos) {
    std::vector<HWND> chain;
    for (HWND hwnd = skin->GetHwnd(); hwnd && GetSkinCtrl(hwnd); hwnd = ::GetParent(hwnd)) {
        chain.push_back(hwnd);
    }
    // Each object is looked up again: a call may have made another one go.
    for (HWND hwnd : chain) {
        CSkinCtrl* target = GetSkinCtrl(hwnd);
        if (!target) continue;
        POINT oldPoint{}, newPoint{};
        if (oldPos) oldPoint = ToWindowCoordinates(hwnd, *oldPos);
        if (newPos) newPoint = ToWindowCoordinates(hwnd, *newPos);
        target->OnHotTrack(oldPos ? &oldPoint : nullptr, newPos ? &newPoint : nullptr, HTNOWHERE,
                           HTNOWHERE);
    }
}
