#pragma once
// System calls that only some commands need, from libraries loaded the first
// time one of them is made rather than when the program starts: the common
// file dialogs (comdlg32) and the shell (shell32), which pull in COM and much
// else that start-up does not need. Each call behaves as the system's own of
// the same name; when its library or function cannot be found it fails as the
// system's call fails.

#include <windows.h>
// commdlg.h needs what windows.h declares.
#include <commdlg.h>

#include <filesystem>
#include <string>

namespace system_libraries {

// Makes the system folder the only place from which libraries are loaded by
// name for the rest of the process: not the program's own folder, which on a
// portable copy in Downloads may hold anything, nor the working directory.
// Called first thing at start. False where the system does not offer it.
bool RestrictLibrarySearchToSystemFolder();

// The library of that name from the system folder only, or null.
HMODULE LoadSystemLibrary(const char* name);

// As the system's GetOpenFileNameW and GetSaveFileNameW; FALSE (as when the
// user cancels) when comdlg32 is not available. The wide dialogs, so that a
// name in any letters comes back as it was chosen.
BOOL GetOpenFileNameW(OPENFILENAMEW* request);
BOOL GetSaveFileNameW(OPENFILENAMEW* request);
// As the system's CommDlgExtendedError: why the last file dialog gave FALSE
// (0 when the user cancelled, or comdlg32 is not available).
DWORD CommDlgExtendedError();

// The user's Documents folder, or empty when it cannot be found.
std::filesystem::path DocumentsFolder();

// As the system's ShellExecuteA: a value above 32 on success;
// SE_ERR_DLLNOTFOUND (32) when shell32 is not available.
HINSTANCE ShellExecuteA(HWND owner, const char* verb, const char* file, const char* parameters,
                        const char* directory, int show);

}  // namespace system_libraries
