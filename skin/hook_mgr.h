#pragma once
// Holds one window hook of an owner class T, installed for the calling
// thread, and releases it when the owner releases it or goes.

#include <windows.h>

template <class T>
class CHookMgr {
   public:
    CHookMgr() = default;
    ~CHookMgr() { ReleaseHooks(); }
    CHookMgr(const CHookMgr&) = delete;
    CHookMgr& operator=(const CHookMgr&) = delete;

    bool IsHooked() const { return m_hHook != nullptr; }

   protected:
    // Installs a thread-local hook of the kind for the calling thread,
    // replacing the one held before.
    bool InstallHook(int kind, HOOKPROC procedure) {
        ReleaseHooks();
        m_hHook = ::SetWindowsHookExA(kind, procedure, nullptr, ::GetCurrentThreadId());
        return m_hHook != nullptr;
    }
    void ReleaseHooks() {
        if (m_hHook) ::UnhookWindowsHookEx(m_hHook);
        m_hHook = nullptr;
    }
    HHOOK Hook() const { return m_hHook; }

   private:
    HHOOK m_hHook = nullptr;
};
