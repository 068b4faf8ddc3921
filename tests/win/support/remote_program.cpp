/*
 * Starts QuillonConverter.exe as a child process and drives it from outside through window
 * messages. RemoteProgram holds the PROCESS_INFORMATION filled by Start; its destructor ends a
 * program that still runs and closes both handles. The waits poll every kPollMs. Texts cross as
 * UTF-16 through the W messages and are converted to and from Windows-1252, so tests compare
 * bytes. The composite steps return GoogleTest assertion results naming the step that failed, and
 * the clipboard and keyboard helpers act on the system as another program would.
 */
#include "tests/win/support/remote_program.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "resources/resource.h"
#include "store/qvx_file.h"
#include "store/unit_database.h"
#include "tests/win/support/message_box_watcher.h"
#include "tests/win/support/visible_window.h"

using namespace quillon;

namespace {

// Shared by WaitForWindow and WaitUntil; with a 15000 ms timeout, WaitForWindow checks at 0, 50, …
// 15000 ms, 301 times in all.
constexpr int kPollMs = 50;

// Room for any line of the program's lists, with a wide margin.
constexpr size_t kItemRoom = 4096;

// One indexed text of a list, read through its length and text messages.
// The program may change the line between the two messages (it refills its
// lists as the user types), and the text message copies the whole line,
// however long, into the buffer: the buffer is never smaller than kItemRoom.
std::string RemoteItem(HWND control, UINT lengthMessage, UINT textMessage, WPARAM index) {
    // A bad index gives a negative error value, which the next line treats as length 0.
    const LRESULT length = ::SendMessageW(control, lengthMessage, index, 0);
    // A length of 10 gives max(11, 4096) = 4096 characters; a length of 5000 gives 5001, room for
    // the terminator.
    std::wstring text(std::max(static_cast<size_t>(length > 0 ? length : 0) + 1, kItemRoom), L'\0');
    const LRESULT copied =
        ::SendMessageW(control, textMessage, index, reinterpret_cast<LPARAM>(text.data()));
    // A negative result (error) leaves an empty string; the clamp keeps the size within the
    // buffer.
    text.resize(std::min(static_cast<size_t>(copied > 0 ? copied : 0), text.size()));
    return ToWindows1252(text);
}

std::vector<std::string> RemoteItems(HWND control, UINT countMessage, UINT lengthMessage,
                                     UINT textMessage) {
    std::vector<std::string> items;
    // A negative error count skips the loop and yields an empty list.
    const LRESULT count = ::SendMessageW(control, countMessage, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        items.push_back(RemoteItem(control, lengthMessage, textMessage, static_cast<WPARAM>(i)));
    }
    return items;
}

}  // namespace

std::string DistributionFolder() {
    const char* dist = std::getenv("QUILLON_DIST_WIN");
    return dist ? dist : "";
}

RemoteProgram::~RemoteProgram() {
    // A default-constructed object, or one whose Start failed (m_info reset), has no process to
    // end or close.
    if (!m_info.hProcess) return;
    if (IsRunning()) ::TerminateProcess(m_info.hProcess, 1);
    ::CloseHandle(m_info.hThread);
    ::CloseHandle(m_info.hProcess);
}

bool RemoteProgram::Start(const std::string& folder, std::string& error,
                          const std::string& workingDirectory) {
    const std::string& startIn = workingDirectory.empty() ? folder : workingDirectory;
    const std::string program = folder + "\\QuillonConverter.exe";
    // The path is quoted so that a folder with spaces stays a single first argument; CreateProcess
    // needs a writable command-line buffer.
    std::string commandLine = "\"" + program + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (!::CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          startIn.c_str(), &startup, &m_info)) {
        error = "cannot start " + program + " (error " + std::to_string(::GetLastError()) + ")";
        // Cleared so the destructor and IsRunning see no process after a failed start.
        m_info = {};
        return false;
    }
    return true;
}

bool RemoteProgram::Start(const std::wstring& program, const std::wstring& workingDirectory,
                          std::string& error) {
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          workingDirectory.c_str(), &startup, &m_info)) {
        error = "cannot start the program (error " + std::to_string(::GetLastError()) + ")";
        m_info = {};
        return false;
    }
    return true;
}

HWND RemoteProgram::WaitForWindow(const std::function<bool(HWND)>& match, int timeoutMs) const {
    // The first check comes before any sleep, so a window already shown returns at once, and a
    // timeout of 0 still checks once.
    for (int waited = 0;; waited += kPollMs) {
        if (HWND found = FindVisibleWindow(m_info.dwProcessId, match)) return found;
        if (waited >= timeoutMs) return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
}

HWND RemoteProgram::WaitForCaption(const std::string& caption) const {
    // The caption is compared as Windows-1252 bytes from RemoteText.
    return WaitForWindow([&](HWND hwnd) { return RemoteText(hwnd) == caption; });
}

bool RemoteProgram::WaitForExit(DWORD timeoutMs, DWORD& exitCode) const {
    // On a timeout or a failed wait, exitCode is left as the caller set it.
    if (::WaitForSingleObject(m_info.hProcess, timeoutMs) != WAIT_OBJECT_0) return false;
    ::GetExitCodeProcess(m_info.hProcess, &exitCode);
    return true;
}

bool RemoteProgram::IsRunning() const {
    // A zero-time wait that times out means the process handle is not yet signalled, so the
    // process still runs.
    return m_info.hProcess && ::WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT;
}

std::string ToWindows1252(const std::wstring& text) {
    // Empty text returns at once, without calling the converter.
    if (text.empty()) return {};
    // Two passes: the call with no buffer gives the byte count, the second fills a string of
    // exactly that size.
    const int size = ::WideCharToMultiByte(1252, 0, text.c_str(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(1252, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size,
                          nullptr, nullptr);
    return bytes;
}

std::wstring FromWindows1252(const std::string& text) {
    if (text.empty()) return {};
    // The same two passes in the other direction.
    const int size =
        ::MultiByteToWideChar(1252, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    ::MultiByteToWideChar(1252, 0, text.c_str(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

std::string RemoteText(HWND hwnd) {
    wchar_t buffer[1024] = {};
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutW(hwnd, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer),
                          SMTO_ABORTIFHUNG, 5000, &copied);
    // copied stays 0 when the message fails or passes its 5 s limit, giving an empty string.
    return ToWindows1252(std::wstring(buffer, copied < 1024 ? copied : 0));
}

std::vector<std::string> RemoteComboItems(HWND combo) {
    return RemoteItems(combo, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

std::vector<std::string> RemoteListLines(HWND list) {
    return RemoteItems(list, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
}

std::string RemoteComboSelection(HWND combo) {
    const LRESULT index = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
    // A negative index means nothing is selected.
    if (index < 0) return "(none)";
    return RemoteItem(combo, CB_GETLBTEXTLEN, CB_GETLBTEXT, static_cast<WPARAM>(index));
}

bool RemoteChoose(HWND window, int id, const std::string& text) {
    HWND combo = ::GetDlgItem(window, id);
    const std::wstring wide = FromWindows1252(text);
    // Start index -1 searches the whole list from its first entry.
    const LRESULT index = ::SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(wide.c_str()));
    // A missing entry returns before the selection changes. Setting the selection does not notify
    // the window, so CBN_SELENDOK is sent as a click would send it; being sent rather than posted,
    // the window's handler has run by the time this returns.
    if (index < 0) return false;
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK),
                   reinterpret_cast<LPARAM>(combo));
    return true;
}

// Posted: this returns before the program handles the keys, so callers wait for the effect with
// WaitUntil.
void PostKey(HWND control, UINT key) {
    ::PostMessageW(control, WM_KEYDOWN, key, 1);
    ::PostMessageW(control, WM_KEYUP, key, 0xC0000001);
}

void PostText(HWND control, const std::string& text) {
    // Each byte goes through unsigned char, so bytes above 0x7F are not sign-extended to negative
    // codes.
    for (char c : text) ::PostMessageW(control, WM_CHAR, static_cast<unsigned char>(c), 1);
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    for (int waited = 0;; waited += kPollMs) {
        if (condition()) return true;
        if (waited >= timeoutMs) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
}

std::vector<std::string> FactoryCategoryNames(const std::string& folder) {
    UnitDatabase factory;
    // Any result other than 1 gives an empty list.
    if (ReadDatabase(factory, folder + "\\data.qvx") != 1) return {};
    std::vector<std::string> names;
    for (const auto& category : factory.categories) names.push_back(category->name);
    return names;
}

testing::AssertionResult StartAndWaitForMainWindow(RemoteProgram& program,
                                                   const std::string& folder, HWND& window,
                                                   const std::string& workingDirectory) {
    // Cleared first, so on every failure the caller gets a null window.
    window = nullptr;
    std::string error;
    if (!program.Start(folder, error, workingDirectory))
        return testing::AssertionFailure() << error;
    // The main window, or a message box telling why there is none.
    HWND shown = program.WaitForWindow(
        [](HWND hwnd) { return IsMessageBoxWindow(hwnd) || ::GetDlgItem(hwnd, IDC_CATEGORY); });
    if (!shown) return testing::AssertionFailure() << "no main window within 15 s";
    // A box the program showed instead of its main window fails with the box's text; the box stays
    // open until the destructor ends the program.
    if (IsMessageBoxWindow(shown)) {
        return testing::AssertionFailure()
               << "the program showed a message: " << RemoteText(::GetDlgItem(shown, 0xFFFF));
    }
    window = shown;
    return testing::AssertionSuccess();
}

testing::AssertionResult StartFromDistribution(RemoteProgram& program, HWND& window) {
    window = nullptr;
    const std::string folder = DistributionFolder();
    if (folder.empty()) {
        return testing::AssertionFailure()
               << "QUILLON_DIST_WIN names the folder the program runs from";
    }
    return StartAndWaitForMainWindow(program, folder, window);
}

testing::AssertionResult OpenFromMenu(const RemoteProgram& program, HWND window, UINT command,
                                      const std::string& caption, HWND& opened) {
    ::PostMessageW(window, WM_COMMAND, command, 0);
    // The command is posted as a menu choice (notification code 0), then its window is awaited by
    // caption.
    opened = program.WaitForCaption(caption);
    if (!opened) return testing::AssertionFailure() << "no window \"" << caption << "\"";
    return testing::AssertionSuccess();
}

testing::AssertionResult ConvertHundredCelsius(HWND window) {
    // Steps run in order and stop at the first that fails; the value 100 is set between choosing
    // the input and output units.
    if (!RemoteChoose(window, IDC_CATEGORY, "Temperature")) {
        return testing::AssertionFailure() << "no category Temperature";
    }
    if (!RemoteChoose(window, IDC_INPUT_UNIT, kCelsiusName)) {
        return testing::AssertionFailure() << "no input unit " << kCelsiusName;
    }
    ::SendMessageW(::GetDlgItem(window, IDC_INPUT_VALUE), WM_SETTEXT, 0,
                   reinterpret_cast<LPARAM>(L"100"));
    if (!RemoteChoose(window, IDC_OUTPUT_UNIT, kFahrenheitName)) {
        return testing::AssertionFailure() << "no output unit " << kFahrenheitName;
    }
    return testing::AssertionSuccess();
}

bool CloseAndWaitForExit(const RemoteProgram& program, HWND window, DWORD& exitCode) {
    ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    // 15 s for the program to end after its Cancel command.
    return program.WaitForExit(15000, exitCode);
}

std::string ClipboardText() {
    std::string text;
    // Opening fails while another process holds the clipboard, which gives "".
    if (!::OpenClipboard(nullptr)) return text;
    if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
        if (const char* bytes = static_cast<const char*>(::GlobalLock(data))) {
            // Copies the ANSI text up to its first null.
            text = bytes;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

void EmptyTheClipboard() {
    if (!::OpenClipboard(nullptr)) return;
    ::EmptyClipboard();
    ::CloseClipboard();
}

void PressShortcut(const std::vector<BYTE>& keys) {
    // Keys go down in order and up in reverse, so {VK_CONTROL, 'C'} gives Ctrl down, C down, C up,
    // Ctrl up.
    for (BYTE key : keys) ::keybd_event(key, 0, 0, 0);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        ::keybd_event(*key, 0, KEYEVENTF_KEYUP, 0);
    }
}
