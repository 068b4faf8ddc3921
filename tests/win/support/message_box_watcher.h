#pragma once
// Watches a user-interface thread for message boxes from a second thread:
// records each box's caption and text, then presses a button so that the code
// under test goes on. Tests assert on what was shown and never hang on a box.

#include <windows.h>

#include <atomic>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

struct ShownMessageBox {
    std::string caption;
    // The text in Windows-1252, as the tests write it; wideText as shown.
    std::string text;
    std::wstring wideText = {};
    bool operator==(const ShownMessageBox& other) const {
        return caption == other.caption && text == other.text;
    }
};

// Readable test failure output.
inline void PrintTo(const ShownMessageBox& box, std::ostream* out) {
    *out << "{caption \"" << box.caption << "\", text \"" << box.text << "\"}";
}

class MessageBoxWatcher {
   public:
    // Watches the calling thread's windows and answers each box with answer
    // (a button id; when the box has no such button, its OK or Cancel).
    explicit MessageBoxWatcher(int answer = IDOK);
    ~MessageBoxWatcher();
    MessageBoxWatcher(const MessageBoxWatcher&) = delete;
    MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;

    void SetAnswer(int answer) { m_answer = answer; }
    std::vector<ShownMessageBox> Shown() const;
    void Clear();

   private:
    void Watch();
    void Answer(HWND box);

    DWORD m_uiThread;
    std::atomic<int> m_answer;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<ShownMessageBox> m_shown;
    std::thread m_worker;
};

// True for a message box: a dialog window holding the message text control.
bool IsMessageBoxWindow(HWND hwnd);
// A window's text read with a time limit, so that a hung window cannot hang the reader.
std::string WindowTextWithTimeout(HWND hwnd);
// The same through the wide message: every character as it is.
std::wstring WideWindowTextWithTimeout(HWND hwnd);
