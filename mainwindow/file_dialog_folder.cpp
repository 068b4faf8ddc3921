#include "mainwindow/file_dialog_folder.h"

#include "framework/program_folder.h"

namespace {

// The longest folder the file dialogs are started in: a folder path must
// leave room for an 8.3 file name within the old 260-character limit, and
// the dialogs keep their folder in buffers of that size (Wine's crash on a
// longer one).
constexpr std::size_t kLongestStartFolder = 247;

// The folder itself, or its nearest ancestor that the dialogs can start in.
quillon::FilePath WithinDialogLimit(quillon::FilePath folder) {
    while (folder.native().size() > kLongestStartFolder) folder = FolderOfPath(folder);
    return folder;
}

}  // namespace

quillon::FilePath DatabaseDialogFolder(const std::optional<quillon::FilePath>& currentPath,
                                       const quillon::FilePath& programFolder,
                                       const quillon::FilePath& documentsFolder) {
    if (currentPath) {
        const quillon::FilePath folder = FolderOfPath(*currentPath);
        if (!folder.empty() && !IsSameFolder(folder, programFolder)) {
            return WithinDialogLimit(folder);
        }
    }
    return WithinDialogLimit(documentsFolder);
}
