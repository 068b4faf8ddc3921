/*
 * A second thread answers the common file dialogs of the thread that constructed it. Every 10 ms
 * Watch lists that thread's windows and calls Answer once for each newly visible file dialog.
 * Answer records what the dialog shows, pops the next queued answer under m_mutex, types the name
 * and posts OK, or posts Cancel. The records go into m_shown under the same mutex that Shown
 * copies from. A dialog that is still enabled more than kRefusalTime after it was answered is
 * marked refusedName and cancelled again each time that period passes. The destructor stops the
 * loop and joins the thread.
 */
#include "tests/win/support/file_dialog_answerer.h"

#include <chrono>
#include <map>

#include "store/file_path.h"
#include "tests/win/support/message_box_watcher.h"

namespace {

// Control ids of the common file dialog's template.
constexpr int kFileNameField = 0x47C;  // the "File name" combo (its edit inside)
constexpr int kFileNameEdit = 0x480;   // the plain edit of older layouts
constexpr int kFileTypeList = 0x470;
constexpr int kFolderList = 0x471;

// A dialog still open this long after its name was typed refused the name.
constexpr auto kRefusalTime = std::chrono::seconds(3);

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
    return TRUE;
}

std::string ClassName(HWND hwnd) {
    char name[64] = {};
    ::GetClassNameA(hwnd, name, sizeof name);
    return name;
}

// The edit that takes the typed file name.
HWND FileNameEdit(HWND dialog) {
    // The plain edit of the older layout is tried first. After that comes the combo field, which
    // may itself be an Edit or hold one among its children.
    if (HWND edit = ::GetDlgItem(dialog, kFileNameEdit)) return edit;
    HWND field = ::GetDlgItem(dialog, kFileNameField);
    if (!field) return nullptr;
    if (ClassName(field) == "Edit") return field;
    std::vector<HWND> inside;
    ::EnumChildWindows(field, &CollectWindow, reinterpret_cast<LPARAM>(&inside));
    for (HWND hwnd : inside) {
        if (ClassName(hwnd) == "Edit") return hwnd;
    }
    return nullptr;
}

// Posting returns at once, so the watching thread never waits while the UI thread handles the
// press.
void PressButton(HWND dialog, int id) {
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

}  // namespace

bool IsFileDialogWindow(HWND hwnd) {
    // "#32770" is the window class of dialog boxes. The file name field tells a file dialog apart
    // from other dialogs, such as message boxes.
    return ClassName(hwnd) == "#32770" && ::GetDlgItem(hwnd, kFileNameField) != nullptr;
}

FileDialogAnswerer::FileDialogAnswerer()
    : m_uiThread(::GetCurrentThreadId()), m_worker([this] { Watch(); }) {}

FileDialogAnswerer::~FileDialogAnswerer() {
    m_stop = true;
    m_worker.join();
}

void FileDialogAnswerer::Choose(const std::string& name) {
    // Converts the Windows-1252 name to its wide form.
    Choose(quillon::WideFromWindows1252(name));
}

void FileDialogAnswerer::Choose(const std::wstring& name) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answers.emplace_back(name);
}

void FileDialogAnswerer::Cancel() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answers.emplace_back(std::nullopt);
}

std::vector<ShownFileDialog> FileDialogAnswerer::Shown() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_shown;
}

void FileDialogAnswerer::Watch() {
    using Clock = std::chrono::steady_clock;
    // Each answered dialog, with the index of its record and when it was answered.
    std::map<HWND, std::pair<size_t, Clock::time_point>> answered;
    while (!m_stop) {
        std::vector<HWND> windows;
        ::EnumThreadWindows(m_uiThread, &CollectWindow, reinterpret_cast<LPARAM>(&windows));
        // Forgetting destroyed dialogs means that a handle reused by a later dialog is treated as
        // a new dialog.
        std::erase_if(answered, [](const auto& entry) { return !::IsWindow(entry.first); });
        for (HWND hwnd : windows) {
            // Hidden windows are skipped, so a dialog that is still being created is not answered
            // yet.
            if (!::IsWindowVisible(hwnd) || !IsFileDialogWindow(hwnd)) continue;
            auto found = answered.find(hwnd);
            if (found == answered.end()) {
                Answer(hwnd);
                // Answer pushes exactly one record, and it does so before returning, so the last
                // index is that dialog's record.
                answered[hwnd] = {Shown().size() - 1, Clock::now()};
            } else if (Clock::now() - found->second.second > kRefusalTime &&
                       ::IsWindowEnabled(hwnd)) {
                // Still open, and not behind a box of its own: the name was refused.
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_shown[found->second.first].refusedName = true;
                }
                PressButton(hwnd, IDCANCEL);
                // Restarting the clock spaces repeated Cancel presses by kRefusalTime instead of
                // pressing every 10 ms.
                found->second.second = Clock::now();
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void FileDialogAnswerer::Answer(HWND dialog) {
    // The dialog fills its lists while it opens; give it a moment.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ShownFileDialog shown;
    // These are read before any button is pressed, because the dialog may close straight after OK.
    shown.caption = WindowTextWithTimeout(dialog);
    shown.fileType = WindowTextWithTimeout(::GetDlgItem(dialog, kFileTypeList));
    shown.folder = WindowTextWithTimeout(::GetDlgItem(dialog, kFolderList));
    std::optional<std::wstring> answer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // With nothing queued, answer stays empty and the dialog gets Cancel.
        if (!m_answers.empty()) {
            answer = m_answers.front();
            m_answers.pop_front();
        }
    }
    HWND edit = FileNameEdit(dialog);
    // When no edit is found, the queued answer has still been used up and the dialog is cancelled.
    if (answer && edit) {
        shown.typedName = quillon::Windows1252FromWide(*answer);
        DWORD_PTR ignored = 0;
        ::SendMessageTimeoutW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(answer->c_str()),
                              SMTO_ABORTIFHUNG, 2000, &ignored);
        PressButton(dialog, IDOK);
    } else {
        PressButton(dialog, IDCANCEL);
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_shown.push_back(shown);
}
