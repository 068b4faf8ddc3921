// The real program converting: QuillonConverter.exe started from the
// distribution folder (QUILLON_DIST_WIN), driven from this process as a user
// would drive it: "Temperature" chosen, 100 typed, Celsius in, Fahrenheit out.
// Texts cross the process boundary through the W messages.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "resources/resource.h"
#include "tests/win/support/message_box_watcher.h"

namespace {

std::wstring RemoteText(HWND hwnd) {
    wchar_t buffer[512] = {};
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutW(hwnd, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG,
                          5000, &copied);
    return std::wstring(buffer, copied < 512 ? copied : 0);
}

int RemoteComboIndex(HWND combo, const std::wstring& text) {
    return static_cast<int>(::SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(text.c_str())));
}

// Picks the entry with that text and tells the window, as a click does.
void RemoteChoose(HWND window, int id, const std::wstring& text) {
    HWND combo = ::GetDlgItem(window, id);
    const int index = RemoteComboIndex(combo, text);
    ASSERT_GE(index, 0) << "no such entry in list " << id;
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK),
                   reinterpret_cast<LPARAM>(combo));
}

struct Search {
    DWORD process;
    HWND window = nullptr;
    HWND messageBox = nullptr;
};

BOOL CALLBACK Inspect(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    DWORD process = 0;
    ::GetWindowThreadProcessId(hwnd, &process);
    if (process != search->process || !::IsWindowVisible(hwnd)) return TRUE;
    if (IsMessageBoxWindow(hwnd)) search->messageBox = hwnd;
    if (::GetDlgItem(hwnd, IDC_CATEGORY)) search->window = hwnd;
    return TRUE;
}

class RunningProgram {
   public:
    explicit RunningProgram(const PROCESS_INFORMATION& info) : m_info(info) {}
    ~RunningProgram() {
        if (::WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT) {
            ::TerminateProcess(m_info.hProcess, 1);
        }
        ::CloseHandle(m_info.hThread);
        ::CloseHandle(m_info.hProcess);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

   private:
    PROCESS_INFORMATION m_info;
};

TEST(ConvertingEndToEnd, OneHundredCelsiusShowsAs212Fahrenheit) {
    const char* dist = std::getenv("QUILLON_DIST_WIN");
    ASSERT_NE(dist, nullptr) << "QUILLON_DIST_WIN names the folder the program runs from";
    const std::string folder = dist;
    const std::string program = folder + "\\QuillonConverter.exe";
    std::string commandLine = "\"" + program + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(::CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                 nullptr, folder.c_str(), &startup, &info))
        << "cannot start " << program;
    RunningProgram running(info);
    ::WaitForInputIdle(info.hProcess, 15000);

    Search search{info.dwProcessId};
    for (int i = 0; i < 300 && !search.window && !search.messageBox; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::EnumWindows(&Inspect, reinterpret_cast<LPARAM>(&search));
    }
    ASSERT_EQ(search.messageBox, nullptr) << "the program showed a message";
    ASSERT_NE(search.window, nullptr) << "no main window within 15 s";
    HWND window = search.window;

    RemoteChoose(window, IDC_CATEGORY, L"Temperature");
    RemoteChoose(window, IDC_INPUT_UNIT, L"Celsius(\u00B0C)");
    ::SendMessageW(::GetDlgItem(window, IDC_INPUT_VALUE), WM_SETTEXT, 0,
                   reinterpret_cast<LPARAM>(L"100"));
    RemoteChoose(window, IDC_OUTPUT_UNIT, L"Fahrenheit (\u00B0F)");

    EXPECT_EQ(RemoteText(::GetDlgItem(window, IDC_OUTPUT_VALUE)), L"212");
    EXPECT_EQ(RemoteText(::GetDlgItem(window, IDC_DEFINITION_LABEL)), L"Fahrenheit (\u00B0F)");

    // Enter converts again and leaves the program running.
    ::SendMessageW(::GetDlgItem(window, IDC_INPUT_VALUE), WM_SETTEXT, 0,
                   reinterpret_cast<LPARAM>(L"-40"));
    ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(RemoteText(::GetDlgItem(window, IDC_OUTPUT_VALUE)), L"-40");
    EXPECT_EQ(::WaitForSingleObject(info.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));

    ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_EQ(::WaitForSingleObject(info.hProcess, 15000), static_cast<DWORD>(WAIT_OBJECT_0));
}

}  // namespace
