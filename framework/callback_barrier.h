#pragma once
// No C++ exception may cross a window procedure, hook or timer callback: the
// system code between the callback and its caller cannot unwind it. Every
// callback of the program runs its work through CallbackBarrier.
//
// An allocation failure is something the program survives: the user is told
// "Not enough memory!" and the message is answered with the fallback, so the
// window goes on with whatever the handler managed before it failed. Any
// other exception is a fault the program cannot reason about; it tells the
// user and ends at once rather than run on in an unknown state (nothing is
// lost: every change was written to the file when it was made).

#include <new>

namespace callback_barrier {
// "Not enough memory!" in a message box owned by the active window.
void ReportNoMemory() noexcept;
// Tells the user and ends the process.
[[noreturn]] void EndProgram() noexcept;
}  // namespace callback_barrier

// Runs work() and returns its result, or fallback when it threw.
template <typename Result, typename Work>
Result CallbackBarrier(Result fallback, Work&& work) noexcept {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        callback_barrier::ReportNoMemory();
    } catch (...) {
        callback_barrier::EndProgram();
    }
    return fallback;
}

// The same for callbacks that return nothing.
template <typename Work>
void CallbackBarrier(Work&& work) noexcept {
    try {
        work();
    } catch (const std::bad_alloc&) {
        callback_barrier::ReportNoMemory();
    } catch (...) {
        callback_barrier::EndProgram();
    }
}
