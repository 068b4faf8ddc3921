#include "framework/callback_barrier.h"

#include <windows.h>

#include <cstdlib>

#include "store/messages.h"
#include "store/no_memory_message.h"

namespace callback_barrier {
namespace {

constexpr const char* kUnexpectedErrorText =
    "Quillon Unit Converter met an unexpected error and must close.";

// A failure while the report is up (its own message loop runs callbacks)
// is not reported again on top of it.
thread_local bool t_reporting = false;

}  // namespace

void ReportNoMemory() noexcept {
    if (t_reporting) return;
    t_reporting = true;
    ::MessageBoxA(::GetActiveWindow(), kNoMemoryMessage, kNoMemoryCaption,
                  MB_OK | MB_ICONEXCLAMATION);
    t_reporting = false;
}

void EndProgram() noexcept {
    if (!t_reporting) {
        t_reporting = true;
        ::MessageBoxA(::GetActiveWindow(), kUnexpectedErrorText, kAppName, MB_OK | MB_ICONSTOP);
    }
    ::ExitProcess(EXIT_FAILURE);
}

}  // namespace callback_barrier
