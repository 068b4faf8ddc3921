/*
 * Gives each test a new folder under the system temp path and makes it both the process's current
 * directory and the program folder, restoring both and deleting the folder tree on destruction.
 * The constructor records the previous directory and program folder before changing either. The
 * destructor puts both back before deleting, because the folder cannot be removed while it is
 * still current.
 */
#include "tests/win/support/working_directory.h"

#include <windows.h>

#include <stdexcept>

#include "framework/program_folder.h"
#include "store/file_path.h"

namespace {

// Empty when the call fails, since it then returns 0. Also empty when the path needs more than the
// buffer, since the call then returns the size it would need rather than a length copied.
std::string CurrentDirectory() {
    char buffer[MAX_PATH + 1] = {};
    DWORD length = ::GetCurrentDirectoryA(sizeof buffer, buffer);
    return std::string(buffer, length < sizeof buffer ? length : 0);
}

// Through the wide calls in the extended-length form, so that folders that
// tests nest beyond 260 characters go too. The test folder is an absolute
// ASCII path.
std::wstring Extended(const std::string& path) {
    return L"\\\\?\\" + std::wstring(path.begin(), path.end());
}

// Deletes depth-first, because RemoveDirectoryW only removes an empty folder. Files go first,
// read-only ones after their attributes are cleared, and each subfolder is emptied before the
// folder itself.
void RemoveFolder(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveFolder(path);
            } else {
                ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                ::DeleteFileW(path.c_str());
            }
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
    }
    ::RemoveDirectoryW(folder.c_str());
}

}  // namespace

TemporaryWorkingDirectory::TemporaryWorkingDirectory() : m_previous(CurrentDirectory()) {
    char temp[MAX_PATH + 1] = {};
    ::GetTempPathA(sizeof temp, temp);
    // Static so that successive objects in one process get distinct names. The 100 attempts step
    // past names already taken, such as a folder left from an earlier run with the same process
    // id.
    static int counter = 0;
    for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
        std::string candidate = std::string(temp) + "quillon-test-" +
                                std::to_string(::GetCurrentProcessId()) + "-" +
                                std::to_string(++counter);
        if (::CreateDirectoryA(candidate.c_str(), nullptr)) m_path = candidate;
    }
    if (m_path.empty() || !::SetCurrentDirectoryA(m_path.c_str())) {
        throw std::runtime_error("cannot make a temporary working directory");
    }
    m_previousProgramFolder = ProgramFolder();
    SetProgramFolder(quillon::WideFromWindows1252(m_path));
}

// Leaves the folder before removing it, because a folder that is the current directory cannot be
// deleted.
TemporaryWorkingDirectory::~TemporaryWorkingDirectory() {
    SetProgramFolder(m_previousProgramFolder);
    ::SetCurrentDirectoryA(m_previous.c_str());
    RemoveFolder(Extended(m_path));
}
