// The real program: QuillonConverter.exe started from the distribution folder
// (QUILLON_DIST_WIN) shows the categories of that folder's data.qvx and ends
// when its window is closed. Texts cross the process boundary through the W
// messages, then compare as Windows-1252 bytes.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "resources/resource.h"
#include "store/qvx_file.h"
#include "store/unit_database.h"
#include "tests/win/support/message_box_watcher.h"

namespace {

std::string ToWindows1252(const std::wstring& text) {
    if (text.empty()) return {};
    int size = ::WideCharToMultiByte(1252, 0, text.c_str(), static_cast<int>(text.size()), nullptr,
                                     0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(1252, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size,
                          nullptr, nullptr);
    return bytes;
}

std::string RemoteWindowText(HWND hwnd) {
    wchar_t buffer[1024] = {};
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutW(hwnd, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer),
                          SMTO_ABORTIFHUNG, 5000, &copied);
    return ToWindows1252(std::wstring(buffer, copied < 1024 ? copied : 0));
}

std::vector<std::string> RemoteComboItems(HWND combo) {
    std::vector<std::string> items;
    LRESULT count = ::SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        LRESULT length = ::SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
        std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
        LRESULT copied = ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i),
                                        reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
        items.push_back(ToWindows1252(text));
    }
    return items;
}

struct FoundWindows {
    DWORD process;
    HWND mainWindow = nullptr;
    HWND messageBox = nullptr;
};

BOOL CALLBACK InspectWindow(HWND hwnd, LPARAM param) {
    auto* found = reinterpret_cast<FoundWindows*>(param);
    DWORD process = 0;
    ::GetWindowThreadProcessId(hwnd, &process);
    if (process != found->process || !::IsWindowVisible(hwnd)) return TRUE;
    if (IsMessageBoxWindow(hwnd)) found->messageBox = hwnd;
    if (::GetDlgItem(hwnd, IDC_CATEGORY)) found->mainWindow = hwnd;
    return TRUE;
}

// Ends the process if the test leaves early.
class ChildProcess {
   public:
    explicit ChildProcess(const PROCESS_INFORMATION& info) : m_info(info) {}
    ~ChildProcess() {
        if (::WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT) {
            ::TerminateProcess(m_info.hProcess, 1);
        }
        ::CloseHandle(m_info.hThread);
        ::CloseHandle(m_info.hProcess);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    const PROCESS_INFORMATION& info() const { return m_info; }

   private:
    PROCESS_INFORMATION m_info;
};

TEST(EndToEnd, ProgramShowsTheFactoryCategoriesAndEndsWhenClosed) {
    const char* dist = std::getenv("QUILLON_DIST_WIN");
    ASSERT_NE(dist, nullptr) << "QUILLON_DIST_WIN names the folder the program runs from";
    const std::string folder = dist;

    UnitDatabase factory;
    ASSERT_EQ(ReadDatabase(factory, folder + "\\data.qvx"), 1)
        << "no readable data.qvx in " << folder;
    std::vector<std::string> expected;
    for (const auto& category : factory.categories) expected.push_back(category->name);
    ASSERT_FALSE(expected.empty());

    std::string program = folder + "\\QuillonConverter.exe";
    std::string commandLine = "\"" + program + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(::CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                 nullptr, folder.c_str(), &startup, &info))
        << "cannot start " << program << " (error " << ::GetLastError() << ")";
    ChildProcess child(info);

    FoundWindows found{info.dwProcessId};
    for (int i = 0; i < 300 && !found.mainWindow && !found.messageBox; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::EnumWindows(&InspectWindow, reinterpret_cast<LPARAM>(&found));
    }
    ASSERT_EQ(found.messageBox, nullptr)
        << "the program showed a message: "
        << RemoteWindowText(::GetDlgItem(found.messageBox, 0xFFFF));
    ASSERT_NE(found.mainWindow, nullptr) << "no main window within 15 s";
    HWND window = found.mainWindow;

    EXPECT_EQ(RemoteWindowText(window), "Quillon Unit Converter");
    HWND categories = ::GetDlgItem(window, IDC_CATEGORY);
    EXPECT_EQ(RemoteComboItems(categories), expected);
    EXPECT_EQ(::SendMessageW(categories, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(RemoteWindowText(::GetDlgItem(window, IDC_STATUS)), "Database: Original( data.qvx)");

    ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    ASSERT_EQ(::WaitForSingleObject(info.hProcess, 15000), WAIT_OBJECT_0)
        << "the program did not end after its window was closed";
    DWORD exitCode = 1;
    ::GetExitCodeProcess(info.hProcess, &exitCode);
    EXPECT_EQ(exitCode, 0u);
}

}  // namespace
