#pragma once
// The folder the program was started from: the folder of its own executable,
// found from the module's path. The program's own files (the factory database
// and the help file) are looked up there and nowhere else, so that whatever
// happens to lie in the working directory (a shortcut's "Start in", a command
// prompt's folder) never decides which file is opened.
//
// Paths here are std::filesystem::path, UTF-16 on Windows: a folder named in
// any letters (C:\Users\Иван\Downloads) is used by its real name.

#include <filesystem>

// The executable's folder, without a trailing backslash; empty when the
// module's path cannot be read.
std::filesystem::path ProgramFolder();

// The folder ProgramFolder() gives from now on; empty returns to the
// executable's own folder. For tests that run the program's windows inside a
// test executable and give them a folder of their own.
void SetProgramFolder(const std::filesystem::path& folder);

// The folder part of path (up to its last backslash or slash), or empty when it
// has none.
std::filesystem::path FolderOfPath(const std::filesystem::path& path);

// True when the two paths name the same folder, compared as Windows compares
// file names: without regard to case and to a trailing backslash.
bool IsSameFolder(const std::filesystem::path& first, const std::filesystem::path& second);
