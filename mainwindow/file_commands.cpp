#include "mainwindow/file_commands.h"

#include "framework/message_box.h"
#include "framework/system_libraries.h"
#include "mainwindow/database_status.h"
#include "mainwindow/file_dialog_folder.h"
#include "mainwindow/main_dialog.h"
#include "store/factory_file.h"
#include "store/file_messages.h"
#include "store/messages.h"
#include "store/qvx_file.h"

namespace {

constexpr DWORD kPathBufferSize = 260;

// The dialogs are hooked, as the program always had them, but the hook leaves
// every message to the dialog.
UINT_PTR CALLBACK LeaveEverythingToTheDialog(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}

// The program's own notes on a file command: OK, with the warning icon.
void ShowFileMessage(CQuillonDlg& dialog, const char* text) {
    ShowMessageBox(dialog.GetSafeHwnd(), text, kAppName, MB_OK | MB_ICONEXCLAMATION);
}

// The store now holds what path held: the window shows it from the start.
void ContinueWithFile(CQuillonDlg& dialog, const std::string& path) {
    UnitDatabase& db = dialog.Database();
    db.currentPath = path;
    dialog.ReloadMainWindow();
    dialog.m_statustext = DatabaseStatusText(db.currentPath);
    dialog.UpdateData(FALSE);
}

// A file that could not be read: the program goes on with the database it
// had, from the file it had, and the window stays as it was. A file that is
// no database gets the program's old message; any other failure names the
// file and why it could not be read.
void ReportUnreadFile(CQuillonDlg& dialog, const std::string& path, const ReadResult& read) {
    const std::string text = read.failure == ReadFailure::kWrongMagic
                                 ? std::string(kNotADatabaseFile)
                                 : file_message::ReadFailed(path, read) + kDatabaseKept;
    ShowMessageBox(dialog.GetSafeHwnd(), text.c_str(), kAppName, MB_OK);
}

}  // namespace

DWORD DatabaseFileDialogFlags(FileDialogKind kind) {
    DWORD flags =
        OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ENABLEHOOK;
    if (kind == FileDialogKind::kOpen) flags |= OFN_FILEMUSTEXIST;
    return flags;
}

std::optional<std::string> AskForDatabaseFile(CQuillonDlg& dialog, FileDialogKind kind,
                                              const char* caption) {
    const HWND owner = dialog.GetSafeHwnd();
    // One entry, "description\0pattern\0", ended by a second NUL.
    const std::string filter = std::string(kFileDialogFilterName) + '\0' + "*.qvx" + '\0' + '\0';
    const std::string initialDirectory =
        DatabaseDialogFolder(dialog.Database().currentPath, dialog.StartDirectory(),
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
    if (!chosen || file[0] == '\0') return std::nullopt;
    return std::string(file);
}

std::string DatabaseStatusText(const std::optional<std::string>& path) {
    if (IsFactoryDatabasePath(path)) return kOriginalDatabaseStatus;
    return "Database: " + *path;
}

void LoadDatabaseFile(CQuillonDlg& dialog) {
    std::optional<std::string> path =
        AskForDatabaseFile(dialog, FileDialogKind::kOpen, kLoadCaption);
    if (!path) {
        ShowFileMessage(dialog, kFileNotLoaded);
        return;
    }
    const ReadResult read = ReloadDatabase(dialog.Database(), *path);
    if (read.failure == ReadFailure::kNone) {
        ContinueWithFile(dialog, *path);
    } else {
        ReportUnreadFile(dialog, *path, read);
    }
}

void SaveDatabaseFileAs(CQuillonDlg& dialog) {
    std::optional<std::string> path =
        AskForDatabaseFile(dialog, FileDialogKind::kSave, kSaveAsCaption);
    if (!path) {
        ShowFileMessage(dialog, kFileNotSaved);
        return;
    }
    UnitDatabase& db = dialog.Database();
    // The factory file is refused here, with the store's read-only message.
    if (!WriteDatabase(db, *path)) {
        ShowFileMessage(dialog, kFileCouldNotBeSaved);
        return;
    }
    // Read back, so that the program goes on with exactly what was written.
    const ReadResult read = ReloadDatabase(db, *path);
    if (read.failure == ReadFailure::kNone) {
        ContinueWithFile(dialog, *path);
    } else {
        ReportUnreadFile(dialog, *path, read);
    }
}

void CreateNewDatabaseFile(CQuillonDlg& dialog) {
    std::optional<std::string> path =
        AskForDatabaseFile(dialog, FileDialogKind::kSave, kCreateNewCaption);
    if (!path) {
        ShowFileMessage(dialog, kFileNotSaved);
        return;
    }
    UnitDatabase& db = dialog.Database();
    // The empty database is written first and the store cleared only once
    // that worked: a file that cannot be written leaves everything as it was.
    UnitDatabase empty;
    empty.messages = db.messages;
    if (!WriteDatabase(empty, *path)) {
        ShowFileMessage(dialog, kFileCouldNotBeSaved);
        return;
    }
    ClearDatabase(db);
    dialog.EmptyMainWindow();
    db.currentPath = *path;
    db.knownFile = empty.knownFile;
    dialog.m_statustext = DatabaseStatusText(db.currentPath);
    dialog.UpdateData(FALSE);
}
