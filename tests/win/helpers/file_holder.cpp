// Stands in for a backup tool, a synchronisation client or a virus scanner:
// holds a file open and shares it with nobody until told to let go.
//   file_holder.exe PATH EVENT
// Opens PATH without sharing, then waits until the named event EVENT is set
// (at most two minutes) and closes it. Exit code 0, or 2 when PATH could not
// be opened, 3 when there is no such event.

#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 1;
    HANDLE release = ::OpenEventW(SYNCHRONIZE, FALSE, argv[2]);
    if (!release) return 3;
    HANDLE file = ::CreateFileW(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 2;
    ::WaitForSingleObject(release, 120000);
    ::CloseHandle(file);
    ::CloseHandle(release);
    return 0;
}
