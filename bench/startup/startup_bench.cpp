// How long QuillonConverter.exe takes to show an idle main window, next to
// the plainest dialog program built with the same toolchain (empty_dialog.exe),
// the same with the program's manifest (empty_dialog_manifest.exe: common
// controls 6 and DPI awareness), and the program's main window as a dialog
// resource alone, without and
// with the empty window hook that the skin's design costs by itself
// (main_dialog_alone.exe), all built beside this. A Windows program: `make
// bench` runs it under Wine on a virtual display.
//
// Each run starts the program in a folder that holds the factory database and
// stops the clock when its window is up (a category list, where the window
// has one, showing categories), painted, and the program answers a message:
// what a user waits for before the first click. (WaitForInputIdle cannot tell
// this under Wine: it returns before the dialog is shown.) The programs run
// alternately so that the machine's load falls on all alike; the figures are
// medians.
// Arguments, all optional: the number of rounds, the Windows path of the
// factory database, and the Windows paths of other builds of the program to
// time instead of the one built beside this (to compare them in one run).

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/real_program.h"
#include "resources/resource.h"
#include "tests/win/support/visible_window.h"

namespace {

using real_program::Clock;
using real_program::Median;
using real_program::MillisecondsSince;

constexpr DWORD kStartTimeoutMs = 60000;

struct Subject {
    std::string label;
    std::string exe;
    std::string arguments;
    // Whose window must have a category list; any window that has one must
    // show categories in it before it counts as up.
    bool isConverter;
    std::vector<double> milliseconds;
};

std::string WindowsPath(std::string unixPath) {
    std::replace(unixPath.begin(), unixPath.end(), '/', '\\');
    return "Z:" + unixPath;
}

HWND VisibleWindowOf(DWORD process) {
    return FindVisibleWindow(process, [](HWND) { return true; });
}

bool Answers(HWND window, UINT message, LRESULT& result) {
    DWORD_PTR answer = 0;
    if (!::SendMessageTimeoutA(window, message, 0, 0, SMTO_NORMAL, kStartTimeoutMs, &answer))
        return false;
    result = static_cast<LRESULT>(answer);
    return true;
}

// The program's window once it is up: visible and, when it has a category
// list (the converter must), with that list filled. Null while it is not.
HWND ReadyWindow(const Subject& subject, DWORD process) {
    HWND window = VisibleWindowOf(process);
    if (!window) return nullptr;
    HWND list = ::GetDlgItem(window, IDC_CATEGORY);
    if (!list) return subject.isConverter ? nullptr : window;
    LRESULT categories = 0;
    return Answers(list, CB_GETCOUNT, categories) && categories > 0 ? window : nullptr;
}

// One start, in ms from CreateProcess until the window is up, painted (the
// paint it still owes is asked for and waited on) and the program answers a
// message; negative when it did not get there.
double TimeOneStart(const Subject& subject, const std::string& folder) {
    std::string line = "\"" + subject.exe + "\"";
    if (!subject.arguments.empty()) line += " " + subject.arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    const auto start = Clock::now();
    if (!::CreateProcessA(subject.exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          folder.c_str(), &startup, &info)) {
        return -1.0;
    }
    double ms = -1.0;
    for (;;) {
        const double waited = MillisecondsSince(start);
        if (waited > kStartTimeoutMs) break;
        if (::WaitForSingleObject(info.hProcess, 0) == WAIT_OBJECT_0) break;
        HWND window = ReadyWindow(subject, info.dwProcessId);
        if (!window) {
            ::Sleep(1);
            continue;
        }
        ::RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        LRESULT ignored = 0;
        if (Answers(window, WM_NULL, ignored)) {
            ms = MillisecondsSince(start);
        }
        break;
    }
    ::TerminateProcess(info.hProcess, 0);
    ::WaitForSingleObject(info.hProcess, kStartTimeoutMs);
    ::CloseHandle(info.hThread);
    ::CloseHandle(info.hProcess);
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const std::string database =
        argc > 2 ? argv[2] : WindowsPath(QUILLON_FACTORY_DATABASE_UNIX_PATH);
    const std::string emptyWithManifest = WindowsPath(QUILLON_EMPTY_DIALOG_MANIFEST_UNIX_PATH);
    const std::string dialogAlone = WindowsPath(QUILLON_MAIN_DIALOG_ALONE_UNIX_PATH);
    std::vector<Subject> subjects = {
        {"empty dialog program", WindowsPath(QUILLON_EMPTY_DIALOG_UNIX_PATH), "", false, {}},
        {"  ... with the manifest", emptyWithManifest, "", false, {}},
        {"main window dialog alone", dialogAlone, "", true, {}},
        {"  ... with an empty hook", dialogAlone, "--hook", true, {}},
    };
    const std::size_t withHook = subjects.size() - 1;
    if (argc > 3) {
        for (int i = 3; i < argc; ++i) subjects.push_back({argv[i], argv[i], "", false, {}});
    } else {
        subjects.push_back(
            {"QuillonConverter.exe", WindowsPath(QUILLON_EXE_UNIX_PATH), "", true, {}});
    }
    const std::string folder = real_program::ScratchFolder("startup-bench");
    const std::string copy = folder + "\\data.qvx";
    if (!::CopyFileA(database.c_str(), copy.c_str(), FALSE)) {
        std::printf("cannot copy the factory database %s\n", database.c_str());
        return 2;
    }
    // The converters read data.qvx beside themselves: each runs as a copy there.
    for (Subject& subject : subjects) {
        if (subject.isConverter) subject.exe = real_program::CopyProgramInto(subject.exe, folder);
    }
    int status = 0;
    for (Subject& subject : subjects) TimeOneStart(subject, folder);  // warm the caches
    for (int round = 0; round < rounds && status == 0; ++round) {
        for (Subject& subject : subjects) {
            const double ms = TimeOneStart(subject, folder);
            if (ms < 0) {
                std::printf("%s did not start and come to idle with its window\n",
                            subject.label.c_str());
                status = 1;
                break;
            }
            subject.milliseconds.push_back(ms);
        }
    }
    ::DeleteFileA(copy.c_str());
    for (const Subject& subject : subjects) {
        if (subject.isConverter) ::DeleteFileA(subject.exe.c_str());
    }
    ::RemoveDirectoryA(folder.c_str());
    if (status != 0) return status;
    const double empty = Median(subjects[0].milliseconds);
    const double hooked = Median(subjects[withHook].milliseconds);
    std::printf(
        "median of %d alternating starts, from CreateProcess to a painted window that answers:\n",
        rounds);
    for (const Subject& subject : subjects) {
        const double median = Median(subject.milliseconds);
        std::printf("  %-28s %8.1f ms  %5.2fx the empty dialog  %5.2fx the dialog with the hook\n",
                    subject.label.c_str(), median, median / empty, median / hooked);
    }
    return 0;
}
