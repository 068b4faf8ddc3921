#pragma once
// Answers the common file dialogs of a user-interface thread from a second
// thread, as a user would: records what each dialog showed, types the next
// queued file name and presses the dialog's OK button, or presses Cancel when
// nothing is queued. A dialog that is still open a while after it was
// answered (it refused the name) is cancelled and marked, so that a test
// fails instead of waiting.

#include <windows.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct ShownFileDialog {
    std::string caption;
    std::string fileType;      // the selected entry of "Files of type"
    std::string folder;        // the folder the dialog showed first
    std::string typedName;     // empty when cancelled
    bool refusedName = false;  // stayed open after the name was typed
};

class FileDialogAnswerer {
   public:
    // Watches the calling thread's windows.
    FileDialogAnswerer();
    ~FileDialogAnswerer();
    FileDialogAnswerer(const FileDialogAnswerer&) = delete;
    FileDialogAnswerer& operator=(const FileDialogAnswerer&) = delete;

    // The next dialog gets name typed into its file name field, then OK.
    void Choose(const std::string& name);
    // The same for a name in any letters.
    void Choose(const std::wstring& name);
    // The next dialog is cancelled (also what happens when nothing is queued).
    void Cancel();
    std::vector<ShownFileDialog> Shown() const;

   private:
    void Watch();
    void Answer(HWND dialog);

    DWORD m_uiThread;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::deque<std::optional<std::wstring>> m_answers;
    std::vector<ShownFileDialog> m_shown;
    std::thread m_worker;
};

// True for a common file dialog: a dialog window with a file name field.
bool IsFileDialogWindow(HWND hwnd);
