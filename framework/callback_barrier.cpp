#include "framework/callback_barrier.h"

#include <windows.h>

#include <cstdlib>

#include "framework/app_profile.h"

namespace callback_barrier {
namespace {

// A failure while the report is up (its own message loop runs callbacks)
// is not reported again on top of it.
thread_local bool t_reporting = false;

}  // namespace

void ReportNoMemory() noexcept {
    if (t_reporting) return;
    t_reporting = true;
    const AppProfile& profile = GetAppProfile();
    ::MessageBoxA(::GetActiveWindow(), profile.noMemoryText.c_str(),
                  profile.noMemoryCaption.c_str(), MB_OK | MB_ICONEXCLAMATION);
    t_reporting = false;
}

void EndProgram() noexcept {
    if (!t_reporting) {
        t_reporting = true;
        const AppProfile& profile = GetAppProfile();
        ::MessageBoxA(::GetActiveWindow(), profile.fatalErrorText.c_str(), profile.name.c_str(),
                      MB_OK | MB_ICONSTOP);
    }
    ::ExitProcess(EXIT_FAILURE);
}

}  // namespace callback_barrier
