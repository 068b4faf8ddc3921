#include "skin/nc_scroll_tracking.h"

#include <windows.h>

#include "framework/callback_barrier.h"
#include "skin/skin_ctrl.h"

namespace nc_scroll_tracking {
namespace {
CSkinCtrl* g_tracked = nullptr;
bool g_vertical = false;
HHOOK g_hook = nullptr;

LRESULT CALLBACK MessageFilterHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code >= 0 && g_tracked) CallbackBarrier([] { g_tracked->RedrawNcScrollbars(); });
    return ::CallNextHookEx(g_hook, code, wParam, lParam);
}
}  // namespace

void Begin(CSkinCtrl* skin, bool vertical) {
    End();
    g_tracked = skin;
    g_vertical = vertical;
    g_hook = ::SetWindowsHookExA(WH_MSGFILTER, &MessageFilterHook, nullptr, ::GetCurrentThreadId());
}

void End() {
    if (g_hook) ::UnhookWindowsHookEx(g_hook);
    g_hook = nullptr;
    g_tracked = nullptr;
}

void EndIfButtonReleased() {
    if (g_hook && !(::GetAsyncKeyState(VK_LBUTTON) & 0x8000)) End();
}

void Forget(CSkinCtrl* skin) {
    if (skin && skin == g_tracked) End();
}

CSkinCtrl* Tracked() {
    return g_tracked;
}

bool IsVertical() {
    return g_vertical;
}
}  // namespace nc_scroll_tracking
