#include "mainwindow/file_commands.h"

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

constexpr DWORD kPathBufferSize = 260;

// The dialogs are hooked, as the program always had them, but the hook leaves
// every message to the dialog.
UINT_PTR CALLBACK LeaveEverythingToTheDialog(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}

// The program's own notes on a file command: OK, with the warning icon.
void ShowFileMessage(MainWindowCommands& window, const char* text) {
    ShowMessageBox(window.Window().GetSafeHwnd(), text, kAppName, MB_OK | MB_ICONEXCLAMATION);
}

// The store now holds what path held: the window shows it from the start.
void ContinueWithFile(MainWindowCommands& window, const std::string& path) {
    window.Database().currentPath = path;
    window.Act([](MainWindowModel& model) { model.DatabaseOpened(); });
}

// A file that could not be read: the program goes on with the database it
// had, from the file it had, and the window stays as it was. A file that is
// no database gets the program's old message; any other failure names the
// file and why it could not be read.
void ReportUnreadFile(MainWindowCommands& window, const std::string& path, const ReadResult& read) {
    const std::string text = read.failure == ReadFailure::kWrongMagic
                                 ? std::string(kNotADatabaseFile)
                                 : file_message::ReadFailed(path, read) + kDatabaseKept;
    ShowMessageBox(window.Window().GetSafeHwnd(), text.c_str(), kAppName, MB_OK);
}

}  // namespace

DWORD DatabaseFileDialogFlags(FileDialogKind kind) {
    DWORD flags =
        OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ENABLEHOOK;
    if (kind == FileDialogKind::kOpen) flags |= OFN_FILEMUSTEXIST;
    return flags;
}

std::optional<std::string> AskForDatabaseFile(MainWindowCommands& window, FileDialogKind kind,
                                              const char* caption) {
    const HWND owner = window.Window().GetSafeHwnd();
    // One entry, "description\0pattern\0", ended by a second NUL.
    const std::string filter = std::string(kFileDialogFilterName) + '\0' + "*.qvx" + '\0' + '\0';
    const std::string initialDirectory =
        DatabaseDialogFolder(window.Database().currentPath, window.StartDirectory(),
                             system_libraries::DocumentsFolder());
    char file[kPathBufferSize] = "";
    char title[kPathBufferSize] = "";

    OPENFILENAMEA request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.lpstrFilter = filter.c_str();
    request.nFilterIndex = 1;
    request.lpstrFile = file;
    request.nMaxFile = kPathBufferSize;
    request.lpstrFileTitle = title;
    request.nMaxFileTitle = kPathBufferSize;
    request.lpstrInitialDir = initialDirectory.empty() ? nullptr : initialDirectory.c_str();
    request.lpstrTitle = caption;
    // Added to a name typed without an extension, so that the file is then
    // listed under the "*.qvx" filter when it is to be loaded again.
    request.lpstrDefExt = "qvx";
    request.Flags = DatabaseFileDialogFlags(kind);
    request.lpfnHook = &LeaveEverythingToTheDialog;

    BOOL chosen = kind == FileDialogKind::kOpen ? system_libraries::GetOpenFileNameA(&request)
                                                : system_libraries::GetSaveFileNameA(&request);
    // A name longer than the buffer is not cut: the dialog refuses it, and
    // the user is told why before the command's own note.
    if (!chosen && system_libraries::CommDlgExtendedError() == FNERR_BUFFERTOOSMALL) {
        ShowFileMessage(window, kPathTooLong);
    }
    if (!chosen || file[0] == '\0') return std::nullopt;
    return std::string(file);
}

void LoadDatabaseFile(MainWindowCommands& window) {
    std::optional<std::string> path =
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
    std::optional<std::string> path =
        AskForDatabaseFile(window, FileDialogKind::kSave, kSaveAsCaption);
    if (!path) {
        ShowFileMessage(window, kFileNotSaved);
        return;
    }
    UnitDatabase& db = window.Database();
    // The factory file is refused here, with the store's read-only message.
    if (!WriteDatabase(db, *path)) {
        ShowFileMessage(window, kFileCouldNotBeSaved);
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
    std::optional<std::string> path =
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
        ShowFileMessage(window, kFileCouldNotBeSaved);
        return;
    }
    ClearDatabase(db);
    db.currentPath = *path;
    db.knownFile = empty.knownFile;
    window.Act([](MainWindowModel& model) { model.DatabaseEmptied(); });
}
