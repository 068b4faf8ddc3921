#include "mainwindow/file_commands.h"

#include <vector>

#include "framework/message_box.h"
#include "framework/system_libraries.h"
#include "mainwindow/file_dialog_folder.h"
#include "mainwindow/main_window_commands.h"
#include "mainwindow/main_window_model.h"
#include "store/file_messages.h"
#include "store/messages.h"
#include "store/qvx_file.h"

using namespace quillon;

namespace {

// The longest path the wide file calls take, with its end: a name the user
// picks deep in a folder tree comes back whole.
constexpr DWORD kPathBufferSize = 32768;
constexpr DWORD kTitleBufferSize = 260;

// The dialogs are hooked, as the program always had them, but the hook leaves
// every message to the dialog.
UINT_PTR CALLBACK LeaveEverythingToTheDialog(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}

// The program's own notes on a file command: OK, with the warning icon.
void ShowFileMessage(MainWindowCommands& window, const char* text) {
    ShowMessageBox(window.Window().GetSafeHwnd(), text, kAppName, MB_OK | MB_ICONEXCLAMATION);
}

// True when a folder or file name in path is longer than Windows takes.
bool HasOverlongName(const quillon::FilePath& path) {
    constexpr std::size_t kLongestName = 255;
    for (const quillon::FilePath& part : path) {
        if (part.native().size() > kLongestName) return true;
    }
    return false;
}

// A file that could not be written: why, where that is known, then the
// program's own note.
void ReportUnwrittenFile(MainWindowCommands& window, const quillon::FilePath& path) {
    if (HasOverlongName(path)) {
        ShowMessageBox(window.Window().GetSafeHwnd(), NameTooLongMessage(path), kAppName,
                       MB_OK | MB_ICONEXCLAMATION);
    }
    ShowFileMessage(window, kFileCouldNotBeSaved);
}

// The store now holds what path held: the window shows it from the start.
void ContinueWithFile(MainWindowCommands& window, const quillon::FilePath& path) {
    window.Database().currentPath = path;
    window.Act([](MainWindowModel& model) { model.DatabaseOpened(); });
}

// A file that could not be read: the program goes on with the database it
// had, from the file it had, and the window stays as it was. A file that is
// no database gets the program's old message; any other failure names the
// file and why it could not be read.
void ReportUnreadFile(MainWindowCommands& window, const quillon::FilePath& path,
                      const ReadResult& read) {
    const std::wstring text =
        read.failure == ReadFailure::kWrongMagic
            ? WideFromWindows1252(kNotADatabaseFile)
            : file_message::ReadFailed(path, read) + WideFromWindows1252(kDatabaseKept);
    ShowMessageBox(window.Window().GetSafeHwnd(), text, kAppName, MB_OK);
}

}  // namespace

std::wstring NameTooLongMessage(const quillon::FilePath& path) {
    return L"The file " + file_message::QuotedPath(path) +
           L" cannot be written: a folder or file name in its path is longer than 255 "
           L"characters, the most Windows allows. Choose a shorter name.";
}

DWORD DatabaseFileDialogFlags(FileDialogKind kind) {
    DWORD flags =
        OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ENABLEHOOK;
    if (kind == FileDialogKind::kOpen) flags |= OFN_FILEMUSTEXIST;
    return flags;
}

std::optional<quillon::FilePath> AskForDatabaseFile(MainWindowCommands& window, FileDialogKind kind,
                                                    const char* caption) {
    const HWND owner = window.Window().GetSafeHwnd();
    // One entry, "description\0pattern\0", ended by a second NUL.
    const std::wstring filter =
        WideFromWindows1252(kFileDialogFilterName) + L'\0' + L"*.qvx" + L'\0' + L'\0';
    const std::wstring initialDirectory =
        DatabaseDialogFolder(window.Database().currentPath, window.StartDirectory(),
                             system_libraries::DocumentsFolder())
            .native();
    const std::wstring wideCaption = WideFromWindows1252(caption);
    // On the heap: 64 KB is much for a stack that the dialog's own calls share.
    std::vector<wchar_t> file(kPathBufferSize, L'\0');
    std::vector<wchar_t> title(kTitleBufferSize, L'\0');

    OPENFILENAMEW request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.lpstrFilter = filter.c_str();
    request.nFilterIndex = 1;
    request.lpstrFile = file.data();
    request.nMaxFile = kPathBufferSize;
    request.lpstrFileTitle = title.data();
    request.nMaxFileTitle = kTitleBufferSize;
    request.lpstrInitialDir = initialDirectory.empty() ? nullptr : initialDirectory.c_str();
    request.lpstrTitle = wideCaption.c_str();
    // Added to a name typed without an extension, so that the file is then
    // listed under the "*.qvx" filter when it is to be loaded again.
    request.lpstrDefExt = L"qvx";
    request.Flags = DatabaseFileDialogFlags(kind);
    request.lpfnHook = &LeaveEverythingToTheDialog;

    BOOL chosen = kind == FileDialogKind::kOpen ? system_libraries::GetOpenFileNameW(&request)
                                                : system_libraries::GetSaveFileNameW(&request);
    // A name longer than the buffer is not cut: the dialog refuses it, and
    // the user is told why before the command's own note.
    if (!chosen && system_libraries::CommDlgExtendedError() == FNERR_BUFFERTOOSMALL) {
        ShowFileMessage(window, kPathTooLong);
    }
    if (!chosen || file[0] == L'\0') return std::nullopt;
    return quillon::FilePath(std::wstring(file.data()));
}

void LoadDatabaseFile(MainWindowCommands& window) {
    std::optional<quillon::FilePath> path =
        AskForDatabaseFile(window, FileDialogKind::kOpen, kLoadCaption);
    if (!path) {
        ShowFileMessage(window, kFileNotLoaded);
        return;
    }
    const ReadResult read = ReloadDatabase(window.Database(), *path);
    if (read.failure == ReadFailure::kNone) {
        ContinueWithFile(window, *path);
    } else {
        ReportUnreadFile(window, *path, read);
    }
}

void SaveDatabaseFileAs(MainWindowCommands& window) {
    std::optional<quillon::FilePath> path =
        AskForDatabaseFile(window, FileDialogKind::kSave, kSaveAsCaption);
    if (!path) {
        ShowFileMessage(window, kFileNotSaved);
        return;
    }
    UnitDatabase& db = window.Database();
    // The factory file is refused here, with the store's read-only message.
    if (!WriteDatabase(db, *path)) {
        ReportUnwrittenFile(window, *path);
        return;
    }
    // Read back, so that the program goes on with exactly what was written.
    const ReadResult read = ReloadDatabase(db, *path);
    if (read.failure == ReadFailure::kNone) {
        ContinueWithFile(window, *path);
    } else {
        ReportUnreadFile(window, *path, read);
    }
}

void CreateNewDatabaseFile(MainWindowCommands& window) {
    std::optional<quillon::FilePath> path =
        AskForDatabaseFile(window, FileDialogKind::kSave, kCreateNewCaption);
    if (!path) {
        ShowFileMessage(window, kFileNotSaved);
        return;
    }
    UnitDatabase& db = window.Database();
    // The empty database is written first and the store cleared only once
    // that worked: a file that cannot be written leaves everything as it was.
    UnitDatabase empty;
    empty.messages = db.messages;
    if (!WriteDatabase(empty, *path)) {
        ReportUnwrittenFile(window, *path);
        return;
    }
    ClearDatabase(db);
    db.currentPath = *path;
    db.knownFile = empty.knownFile;
    window.Act([](MainWindowModel& model) { model.DatabaseEmptied(); });
}
