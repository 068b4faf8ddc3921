// Entry point of every Windows test program: GoogleTest with a watchdog that
// ends the process when one test runs too long, so a test that would wait
// forever (a window nobody closes, a box nobody answers) fails instead, and a
// crash handler that reports a crash and ends the process.

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "mainwindow/program_profile.h"

using namespace quillon;

namespace {

constexpr auto kTestTimeLimit = std::chrono::seconds(240);

using Clock = std::chrono::steady_clock;

std::atomic<Clock::rep> g_deadline{Clock::time_point::max().time_since_epoch().count()};
char g_currentTest[256] = "";

class Watchdog : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& info) override {
        std::snprintf(g_currentTest, sizeof g_currentTest, "%s.%s", info.test_suite_name(),
                      info.name());
        g_deadline = (Clock::now() + kTestTimeLimit).time_since_epoch().count();
    }
    void OnTestEnd(const testing::TestInfo&) override {
        g_deadline = Clock::time_point::max().time_since_epoch().count();
    }
};

void WatchTheClock() {
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (Clock::now().time_since_epoch().count() > g_deadline) {
            std::printf("[  FAILED  ] %s: still running after %lld s; ended by the watchdog\n",
                        g_currentTest, static_cast<long long>(kTestTimeLimit.count()));
            std::fflush(stdout);
            ::TerminateProcess(::GetCurrentProcess(), 3);
        }
    }
}

// A crash ends the process at once with a line saying where, instead of
// waiting in Wine's debugger (which also stops the watchdog's thread).
LONG WINAPI ReportCrash(EXCEPTION_POINTERS* exception) {
    std::printf("[  FAILED  ] %s: crashed with exception 0x%08lX at %p\n", g_currentTest,
                static_cast<unsigned long>(exception->ExceptionRecord->ExceptionCode),
                exception->ExceptionRecord->ExceptionAddress);
    std::fflush(stdout);
    ::TerminateProcess(::GetCurrentProcess(), 4);
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

int main(int argc, char** argv) {
    // No system error boxes: under a test they would wait for a user.
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    ::SetUnhandledExceptionFilter(&ReportCrash);
    // The tests stand in for the program, which tells the framework its name
    // and number format before its first window.
    SetAppProfile(QuillonAppProfile());
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new Watchdog);
    std::thread(WatchTheClock).detach();
    int result = RUN_ALL_TESTS();
    std::fflush(stdout);
    return result;
}
