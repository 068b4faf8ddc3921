/*
 * Implements the helpers declared in real_program.h for driving the converter from outside:
 * scratch folders and database files for it to start on, a Program that copies the executable into
 * that folder, starts it and terminates it when destroyed, and the window lookups and messages
 * that stand in for a user's actions. Waits on the program go through Ask or WaitFor. Both use one
 * long timeout and end the bench with status 3 instead of returning. Setup failures end it with
 * status 2.
 */
#include "bench/real_program.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "resources/resource.h"
#include "tests/support/test_database.h"
#include "tests/win/support/visible_window.h"

using namespace quillon;

namespace real_program {

namespace {

// Five minutes, shared by Ask, ControlText and WaitFor; the messages print it as 300 s.
constexpr DWORD kAnswerTimeoutMs = 300000;

}  // namespace

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Returns the upper middle element rather than averaging two: for {1, 2, 3, 4} it gives 3. Callers
// must pass at least one time.
double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Sorts its own copy, so best is the front and the median follows the same rule as Median; the
// flush makes each row appear at once when stdout is piped.
void PrintFigures(const std::string& what, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    std::printf("%-62s best %8.1f ms   median %8.1f ms\n", what.c_str(), times.front(),
                times[times.size() / 2]);
    std::fflush(stdout);
}

// The process id keeps concurrent runs apart: tag "startup-bench" in process 1234 gives the folder
// quillon-startup-bench-1234 under the temporary folder.
std::string ScratchFolder(const std::string& tag) {
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    const std::string folder =
        std::string(temp) + "quillon-" + tag + "-" + std::to_string(::GetCurrentProcessId());
    ::CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

void WriteFactoryFile(const UnitDatabase& db, const std::string& folder) {
    if (!test_database::WriteDatabaseFile(db, folder + "\\data.qvx")) {
        std::printf("cannot write the database into %s\n", folder.c_str());
        std::exit(2);
    }
}

std::string ProgramPath(int argc, char** argv, int index) {
    if (argc > index) return argv[index];
    // Wine maps Z: to the Unix root, so /build/q.exe becomes Z:\build\q.exe.
    std::string program = std::string("Z:") + QUILLON_EXE_UNIX_PATH;
    std::replace(program.begin(), program.end(), '/', '\\');
    return program;
}

LRESULT Ask(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    // A sent message waits until the program's thread has handled it, so the result is the
    // program's own answer.
    if (!::SendMessageTimeoutA(hwnd, message, wParam, lParam, SMTO_NORMAL, kAnswerTimeoutMs,
                               &result)) {
        std::printf("the program did not answer within %lu s; ended\n", kAnswerTimeoutMs / 1000);
        std::exit(3);
    }
    return static_cast<LRESULT>(result);
}

std::string ControlText(HWND window, int id) {
    HWND control = ::GetDlgItem(window, id);
    wchar_t text[512] = {};
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutW(control, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_NORMAL,
                          kAnswerTimeoutMs, &copied);
    // The 512 wide characters read convert into 1024 bytes, two per character.
    char narrow[1024] = {};
    ::WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, sizeof narrow, nullptr, nullptr);
    return narrow;
}

void WaitUntilDrawn(HWND window) {
    ::RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    // RDW_UPDATENOW does the owed paints before returning; the WM_NULL after it returns only once
    // the program's thread handles messages again.
    Ask(window, WM_NULL);
}

bool IsMessageBox(HWND hwnd) {
    // Requiring no category list keeps the main window from being taken for a message box.
    return ::GetDlgItem(hwnd, 0xFFFF) != nullptr && ::GetDlgItem(hwnd, IDC_CATEGORY) == nullptr;
}

std::string CopyProgramInto(const std::string& program, const std::string& folder) {
    // With no separator, find_last_of gives npos, and npos + 1 wraps to 0, so a bare name is used
    // whole.
    const std::string copy = folder + "\\" + program.substr(program.find_last_of("\\/") + 1);
    return ::CopyFileA(program.c_str(), copy.c_str(), FALSE) ? copy : program;
}

Program::Program(const std::string& original, const std::string& folder)
    : m_copy(CopyProgramInto(original, folder)) {
    const std::string& program = m_copy;
    std::string line = "\"" + program + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    // The working directory is folder, and the quotes keep a path with spaces as one argument.
    if (!::CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          folder.c_str(), &startup, &m_info)) {
        std::printf("cannot start %s\n", program.c_str());
        std::exit(2);
    }
}

Program::~Program() {
    ::TerminateProcess(m_info.hProcess, 0);
    ::WaitForSingleObject(m_info.hProcess, 10000);
    ::CloseHandle(m_info.hProcess);
    ::CloseHandle(m_info.hThread);
    ::DeleteFileA(m_copy.c_str());
}

HWND Program::WaitFor(const std::function<HWND()>& found) const {
    const auto start = Clock::now();
    for (;;) {
        // The found callback is polled every 2 ms and must return null until its window is ready.
        if (HWND hwnd = found()) return hwnd;
        if (MillisecondsSince(start) > kAnswerTimeoutMs) {
            std::printf("the program showed nothing within %lu s; ended\n",
                        kAnswerTimeoutMs / 1000);
            std::exit(3);
        }
        ::Sleep(2);
    }
}

HWND Program::WaitForMainWindow(int categories) const {
    return WaitFor([&]() -> HWND {
        HWND hwnd = FindWindowWithChild(IDC_CATEGORY);
        if (!hwnd) return nullptr;
        const LRESULT count = Ask(::GetDlgItem(hwnd, IDC_CATEGORY), CB_GETCOUNT);
        // Counting entries keeps the window from being taken before the program has filled its
        // list.
        return count == categories ? hwnd : nullptr;
    });
}

HWND Program::FindWindowWithChild(int id) const {
    return FindVisibleWindow(m_info.dwProcessId,
                             [id](HWND hwnd) { return ::GetDlgItem(hwnd, id) != nullptr; });
}

HWND Program::FindMessageBox() const {
    return FindVisibleWindow(m_info.dwProcessId, IsMessageBox);
}

void Choose(HWND window, int id, int index) {
    HWND list = ::GetDlgItem(window, id);
    // CB_SETCURSEL sends the parent no notification, so the CBN_SELENDOK that a click brings is
    // sent after it.
    Ask(list, CB_SETCURSEL, static_cast<WPARAM>(index));
    Ask(window, WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK), reinterpret_cast<LPARAM>(list));
}

void ChooseWithoutWaiting(HWND window, int id, int index) {
    HWND list = ::GetDlgItem(window, id);
    Ask(list, CB_SETCURSEL, static_cast<WPARAM>(index));
    ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK),
                   reinterpret_cast<LPARAM>(list));
}

}  // namespace real_program
