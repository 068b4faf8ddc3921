#include "lookup/modeless_keyboard.h"

#include <algorithm>
#include <vector>

#include "framework/callback_barrier.h"

namespace {

// The filter hook is per thread and has no context of its own, so the
// dialogs it serves are listed per thread.
struct ThreadFilter {
    HHOOK hook = nullptr;
    std::vector<HWND> dialogs;
    // IsDialogMessage offers the message to the filter again; that second
    // offer must pass through.
    bool dispatching = false;
};

thread_local ThreadFilter t_filter;

// True when one of the modeless dialogs took the message as a dialog key.
bool DispatchToModeless(MSG& message) {
    for (HWND dialog : t_filter.dialogs) {
        if (message.hwnd != dialog && !::IsChild(dialog, message.hwnd)) continue;
        // The modal loop takes its messages in their wide form.
        t_filter.dispatching = true;
        const BOOL handled = ::IsDialogMessageW(dialog, &message);
        t_filter.dispatching = false;
        return handled != FALSE;
    }
    return false;
}

LRESULT CALLBACK FilterMessage(int code, WPARAM wParam, LPARAM lParam) {
    if (code == MSGF_DIALOGBOX && !t_filter.dispatching) {
        MSG* message = reinterpret_cast<MSG*>(lParam);
        const bool handled = CallbackBarrier(false, [&] { return DispatchToModeless(*message); });
        t_filter.dispatching = false;
        if (handled) return TRUE;
    }
    return ::CallNextHookEx(t_filter.hook, code, wParam, lParam);
}

}  // namespace

ModelessKeyboard::ModelessKeyboard(HWND dialog) : m_dialog(dialog) {
    if (!t_filter.hook) {
        t_filter.hook =
            ::SetWindowsHookExA(WH_MSGFILTER, &FilterMessage, nullptr, ::GetCurrentThreadId());
    }
    t_filter.dialogs.push_back(dialog);
}

ModelessKeyboard::~ModelessKeyboard() {
    auto& dialogs = t_filter.dialogs;
    dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), m_dialog), dialogs.end());
    if (dialogs.empty() && t_filter.hook) {
        ::UnhookWindowsHookEx(t_filter.hook);
        t_filter.hook = nullptr;
    }
}
