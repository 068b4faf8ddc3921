#pragma once
// Holds the windows hooks of a manager class T. Only the call-window-procedure
// hook is installed by this program; the other slots exist so that a manager
// can hold more, and all of them are released together.

#include <windows.h>

#include <array>
#include <string>

template <class T>
class CHookMgr {
   public:
    CHookMgr() = default;
    ~CHookMgr() { ReleaseHooks(); }
    CHookMgr(const CHookMgr&) = delete;
    CHookMgr& operator=(const CHookMgr&) = delete;

    bool IsHooked() const { return m_hHook != nullptr; }

   protected:
    // Installs a thread-local hook of the kind for the calling thread.
    bool InstallHook(int kind, HOOKPROC procedure) {
        ReleaseHooks();
        m_hHook = ::SetWindowsHookExA(kind, procedure, nullptr, ::GetCurrentThreadId());
        m_sClassFilter.clear();
        return m_hHook != nullptr;
    }
    void ReleaseHooks() {
        if (m_hHook) ::UnhookWindowsHookEx(m_hHook);
        m_hHook = nullptr;
        for (HHOOK& hook : m_otherHooks) {
            if (hook) ::UnhookWindowsHookEx(hook);
            hook = nullptr;
        }
    }
    HHOOK Hook() const { return m_hHook; }

    HHOOK m_hHook = nullptr;
    std::array<HHOOK, 3> m_otherHooks{};
    // Class names the manager is limited to; empty means every class.
    std::string m_sClassFilter;
};
