#pragma once
// The folder the database file dialogs open in.

#include <optional>

#include "store/file_path.h"

// The folder of the database in use, so that Load and Save As start beside it.
// When that is the program's own folder (the factory file, or a copy saved
// beside it), the user's Documents folder instead: installed, the program's
// folder is not writable for a standard user, and a portable copy should not
// collect the user's files. A folder too long for the dialogs to start in
// gives way to its nearest ancestor that is not. Empty (the dialog's own
// choice) when neither is known.
quillon::FilePath DatabaseDialogFolder(const std::optional<quillon::FilePath>& currentPath,
                                       const quillon::FilePath& programFolder,
                                       const quillon::FilePath& documentsFolder);
