#include "mainwindow/file_dialog_folder.h"

#include "framework/program_folder.h"

std::string DatabaseDialogFolder(const std::optional<std::string>& currentPath,
                                 const std::string& programFolder,
                                 const std::string& documentsFolder) {
    if (currentPath) {
        const std::string folder = FolderOfPath(*currentPath);
        if (!folder.empty() && !IsSameFolder(folder, programFolder)) return folder;
    }
    return documentsFolder;
}
