#pragma once
// The Main menu's database file commands: Load reads another database file,
// Save As copies the database to a new file and goes on with it, Create New
// starts an empty database in a new file. Each chooses the file with the
// common file dialog and sets the database's currentPath, to which the editors
// then write every change; the status line names the file in use.

#include <windows.h>

#include <optional>
#include <string>

#include "store/file_path.h"

class MainWindowCommands;

inline constexpr const char* kFileDialogFilterName = "Quillon Unit Converter And Calculator";
inline constexpr const char* kLoadCaption = "Load QVXC data";
inline constexpr const char* kSaveAsCaption = "Save as";
inline constexpr const char* kCreateNewCaption = "New data file name";

inline constexpr const char* kFileNotLoaded = "File not loaded!";
inline constexpr const char* kFileNotSaved = "File not saved!";
inline constexpr const char* kFileCouldNotBeSaved = "File could not be saved!";
inline constexpr const char* kNotADatabaseFile = "This is not a QVXC data file";
// A file chosen in the file dialogs whose full path is too long for them.
inline constexpr const char* kPathTooLong =
    "The full path of the chosen file is longer than 32767 characters, more than Windows "
    "can take. Choose a file in a folder with a shorter path.";
// Shown before "File could not be saved!" when a part of the chosen path is
// longer than Windows lets a file or folder name be.
std::wstring NameTooLongMessage(const quillon::FilePath& path);
// Follows the reason a file could not be loaded.
inline constexpr const char* kDatabaseKept = " The database in use stays as it was.";

enum class FileDialogKind { kOpen, kSave };

// The flags of the database file dialogs. A save dialog does not insist that
// the file exists, or no new database could ever be named.
DWORD DatabaseFileDialogFlags(FileDialogKind kind);

// Runs the common file dialog for a database file, owned by the main window,
// starting in the folder DatabaseDialogFolder gives, listing "*.qvx" and adding
// ".qvx" to a name typed without an extension. The chosen path, or nothing
// when the user cancelled.
std::optional<quillon::FilePath> AskForDatabaseFile(MainWindowCommands& window, FileDialogKind kind,
                                                    const char* caption);

void LoadDatabaseFile(MainWindowCommands& window);       // 32779
void SaveDatabaseFileAs(MainWindowCommands& window);     // 32780
void CreateNewDatabaseFile(MainWindowCommands& window);  // 32781
