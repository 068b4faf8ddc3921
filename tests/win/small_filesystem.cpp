/*
 * Mounts and fills a small tmpfs so that tests can run the program against a really full disk.
 * Unix shell commands are started as processes through Wine, and each one reports back through
 * files under /tmp that are read by their Z: path. SmallFilesystem mounts in its constructor and
 * unmounts in its destructor only when the mount succeeded. LeaveFree resizes a filler file,
 * checking FreeBytes after each page. FolderEntries lists a folder so that tests can see which
 * files were left behind.
 */
#include "tests/win/small_filesystem.h"

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr DWORD kUnixCommandTimeoutMs = 20000;
constexpr std::uint64_t kPage = 4096;

// Prefixes the drive and turns slashes into backslashes, e.g. "/tmp/a" becomes "Z:\tmp\a".
std::string WindowsFormOf(const std::string& unixPath) {
    std::string path = "Z:" + unixPath;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs a shell command line as a Unix program. Wine gives no handle for such a
// process, so the command leaves its exit status in a file that is waited for.
// Sets output to what the command printed; true when it exited with 0.
bool RunUnixCommand(const std::string& command, std::string& output) {
    // Combining the process id with a per-call count gives every command its own status and log
    // files, even when several test programs run at once.
    static int counter = 0;
    const std::string stem = "/tmp/quillon-unix-" + std::to_string(::GetCurrentProcessId()) + "-" +
                             std::to_string(++counter);
    const std::string status = stem + ".status";
    const std::string log = stem + ".log";
    // Output and errors go to the log. The status is written to a ".part" file and then renamed,
    // so the polling loop below never reads a half-written status.
    std::string line = "Z:\\bin\\sh -c \"(" + command + ") >" + log + " 2>&1; echo $? >" + status +
                       ".part && mv " + status + ".part " + status + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process)) {
        output = "cannot start Unix programs from here";
        return false;
    }
    // The handles are closed at once because the command's end is detected only through the status
    // file.
    if (process.hProcess) ::CloseHandle(process.hProcess);
    if (process.hThread) ::CloseHandle(process.hThread);
    const std::string windowsStatus = WindowsFormOf(status);
    const DWORD start = ::GetTickCount();
    while (::GetFileAttributesA(windowsStatus.c_str()) == INVALID_FILE_ATTRIBUTES) {
        // Unsigned subtraction keeps the elapsed time right even if the tick count wraps.
        if (::GetTickCount() - start > kUnixCommandTimeoutMs) {
            output = "the Unix command did not finish";
            return false;
        }
        ::Sleep(20);
    }
    const std::string windowsLog = WindowsFormOf(log);
    output = FileText(windowsLog);
    // An exit status prints with no leading zero, so only a status of 0 makes the file start with
    // "0".
    const bool ok = FileText(windowsStatus).rfind("0", 0) == 0;
    ::DeleteFileA(windowsStatus.c_str());
    ::DeleteFileA(windowsLog.c_str());
    return ok;
}

}  // namespace

SmallFilesystem::SmallFilesystem(std::uint64_t bytes) {
    static int counter = 0;
    m_unixPath = "/tmp/quillon-small-fs-" + std::to_string(::GetCurrentProcessId()) + "-" +
                 std::to_string(++counter);
    m_windowsPath = WindowsFormOf(m_unixPath);
    std::string output;
    // The 0777 mode lets the Windows program create files in the mount, and size= caps the tmpfs
    // at bytes.
    m_mounted = RunUnixCommand("mkdir -p " + m_unixPath + " && mount -t tmpfs -o size=" +
                                   std::to_string(bytes) + ",mode=0777 quillon-test " + m_unixPath,
                               output);
    if (!m_mounted) {
        m_why = "cannot mount a small tmpfs here (needs root): " + output;
        // Removes the folder that mkdir may have made before mount failed.
        RunUnixCommand("rmdir " + m_unixPath, output);
    }
}

SmallFilesystem::~SmallFilesystem() {
    // Nothing is unmounted unless the constructor mounted it.
    if (!m_mounted) return;
    std::string output;
    RunUnixCommand("umount " + m_unixPath + " && rmdir " + m_unixPath, output);
}

std::uint64_t SmallFilesystem::FreeBytes() const {
    ULARGE_INTEGER available{};
    if (!::GetDiskFreeSpaceExA((m_windowsPath + "\\").c_str(), &available, nullptr, nullptr)) {
        // A failed query reads as 0 free bytes, which is the same as a full disk.
        return 0;
    }
    return available.QuadPart;
}

bool SmallFilesystem::LeaveFree(std::uint64_t free) {
    const std::string filler = PathOf("filler");
    HANDLE file = ::CreateFileA(filler.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    ::GetFileSizeEx(file, &size);
    // The filler's size changes by whole pages until the free space is right;
    // zeros are written, since a file only extended would take no space.
    const std::vector<char> zeros(kPage, 0);
    bool ok = true;
    while (ok && FreeBytes() > free) {
        LARGE_INTEGER end{};
        ::SetFilePointerEx(file, LARGE_INTEGER{}, &end, FILE_END);
        DWORD written = 0;
        ok = ::WriteFile(file, zeros.data(), kPage, &written, nullptr) && written == kPage;
    }
    while (ok && FreeBytes() < free) {
        ::GetFileSizeEx(file, &size);
        // When less than a page is left in the filler, the loop stops and the exact check below
        // decides the result.
        if (size.QuadPart < static_cast<LONGLONG>(kPage)) break;
        LARGE_INTEGER shorter{};
        shorter.QuadPart = size.QuadPart - kPage;
        ok = ::SetFilePointerEx(file, shorter, nullptr, FILE_BEGIN) && ::SetEndOfFile(file);
    }
    ::CloseHandle(file);
    // True only when the free space lands exactly on free. A target that is not a whole number of
    // pages may be stepped over in both directions.
    return FreeBytes() == free;
}

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA((folder + "\\*").c_str(), &found);
    // A missing or unreadable folder gives an empty list.
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..") names.push_back(name);
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
    // Sorted so that tests can compare the result with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}
