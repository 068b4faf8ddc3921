#pragma once
// Holds the window hooks of a manager class T: its main hook, installed for
// as long as the manager runs, and a few short-lived ones in numbered slots.
// Every hook is released when the manager releases its hooks or goes.

#include <windows.h>

#include <array>
#include <cstddef>

template <class T>
class CHookMgr {
   public:
    CHookMgr() = default;
    ~CHookMgr() { ReleaseHooks(); }
    CHookMgr(const CHookMgr&) = delete;
    CHookMgr& operator=(const CHookMgr&) = delete;

    bool IsHooked() const { return m_hHook != nullptr; }

   protected:
    static constexpr std::size_t kExtraSlots = 3;

    // Installs a thread-local hook of the kind for the calling thread.
    bool InstallHook(int kind, HOOKPROC procedure) {
        ReleaseHooks();
        m_hHook = Install(kind, procedure);
        return m_hHook != nullptr;
    }
    // The same for a slot, replacing the slot's hook.
    bool InstallExtraHook(std::size_t slot, int kind, HOOKPROC procedure) {
        ReleaseExtraHook(slot);
        m_extraHooks[slot] = Install(kind, procedure);
        return m_extraHooks[slot] != nullptr;
    }
    void ReleaseExtraHook(std::size_t slot) {
        if (m_extraHooks[slot]) ::UnhookWindowsHookEx(m_extraHooks[slot]);
        m_extraHooks[slot] = nullptr;
    }
    void ReleaseHooks() {
        if (m_hHook) ::UnhookWindowsHookEx(m_hHook);
        m_hHook = nullptr;
        for (std::size_t slot = 0; slot < kExtraSlots; ++slot) ReleaseExtraHook(slot);
    }
    HHOOK Hook() const { return m_hHook; }
    HHOOK ExtraHook(std::size_t slot) const { return m_extraHooks[slot]; }

   private:
    static HHOOK Install(int kind, HOOKPROC procedure) {
        return ::SetWindowsHookExA(kind, procedure, nullptr, ::GetCurrentThreadId());
    }

    HHOOK m_hHook = nullptr;
    std::array<HHOOK, kExtraSlots> m_extraHooks{};
};
