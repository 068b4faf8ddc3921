/*
 * A second thread polls the top-level windows of the thread that built the watcher every 5 ms,
 * picks out visible message boxes, records each box's caption and text under the mutex, then posts
 * a button press so the box closes. The constructor captures the calling thread's id before the
 * worker starts, and m_worker is declared last so every member it reads is set by then. The
 * destructor raises m_stop and joins. Shown and Clear lock the mutex because the worker appends to
 * m_shown concurrently.
 */
#include "tests/win/support/message_box_watcher.h"

#include <algorithm>
#include <chrono>
#include <set>

namespace {

// The static control that holds a message box's text has this id.
constexpr int kMessageTextId = 0xFFFF;

// param carries the address of the caller's vector; returning TRUE keeps the enumeration going.
BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
    return TRUE;
}

std::vector<HWND> ThreadWindows(DWORD thread) {
    std::vector<HWND> windows;
    ::EnumThreadWindows(thread, &CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

}  // namespace

// The dialog class alone would also match ordinary dialogs; requiring the text control narrows it
// to message boxes.
bool IsMessageBoxWindow(HWND hwnd) {
    char className[32] = {};
    ::GetClassNameA(hwnd, className, sizeof className);
    return std::string(className) == "#32770" && ::GetDlgItem(hwnd, kMessageTextId) != nullptr;
}

std::string WindowTextWithTimeout(HWND hwnd) {
    char buffer[1024] = {};
    DWORD_PTR copied = 0;
    // With SMTO_ABORTIFHUNG and a 2 s limit, a hung window yields "<no answer>" instead of
    // stalling the watcher.
    if (!::SendMessageTimeoutA(hwnd, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer),
                               SMTO_ABORTIFHUNG, 2000, &copied)) {
        return "<no answer>";
    }
    // copied is clamped to one less than the buffer, so the string never reads past its end.
    return std::string(buffer, std::min<size_t>(copied, sizeof buffer - 1));
}

std::wstring WideWindowTextWithTimeout(HWND hwnd) {
    wchar_t buffer[1024] = {};
    DWORD_PTR copied = 0;
    if (!::SendMessageTimeoutW(hwnd, WM_GETTEXT, std::size(buffer),
                               reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 2000, &copied)) {
        return L"<no answer>";
    }
    return std::wstring(buffer, std::min<size_t>(copied, std::size(buffer) - 1));
}

MessageBoxWatcher::MessageBoxWatcher(int answer)
    : m_uiThread(::GetCurrentThreadId()), m_answer(answer), m_worker([this] { Watch(); }) {}

MessageBoxWatcher::~MessageBoxWatcher() {
    m_stop = true;
    m_worker.join();
}

std::vector<ShownMessageBox> MessageBoxWatcher::Shown() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_shown;
}

void MessageBoxWatcher::Clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_shown.clear();
}

void MessageBoxWatcher::Watch() {
    // Boxes already recorded and answered; a box still open on the next pass is not recorded or
    // pressed twice.
    std::set<HWND> answered;
    while (!m_stop) {
        std::vector<HWND> windows = ThreadWindows(m_uiThread);
        // A handle may be reused by a later box once the earlier one is gone.
        std::erase_if(answered, [](HWND hwnd) { return !::IsWindow(hwnd); });
        for (HWND hwnd : windows) {
            if (answered.count(hwnd) || !::IsWindowVisible(hwnd) || !IsMessageBoxWindow(hwnd)) {
                continue;
            }
            const HWND text = ::GetDlgItem(hwnd, kMessageTextId);
            ShownMessageBox box{WindowTextWithTimeout(hwnd), WindowTextWithTimeout(text),
                                WideWindowTextWithTimeout(text)};
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_shown.push_back(box);
            }
            Answer(hwnd);
            answered.insert(hwnd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void MessageBoxWatcher::Answer(HWND box) {
    // One read of the atomic, so a SetAnswer from the test thread cannot change the answer partway
    // through the loop.
    int answer = m_answer;
    // Tries the requested button, then OK, then Cancel: an IDYES answer on an OK-only box finds no
    // IDYES button and presses OK. A box with none of these gets WM_CLOSE.
    for (int candidate : {answer, IDOK, IDCANCEL}) {
        if (HWND button = ::GetDlgItem(box, candidate)) {
            ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(candidate, BN_CLICKED),
                           reinterpret_cast<LPARAM>(button));
            return;
        }
    }
    ::PostMessageA(box, WM_CLOSE, 0, 0);
}
