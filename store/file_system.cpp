// The platform's file calls, for the reader (opening, size, last write,
// read-only mark) and the writer (FileOps).
//
// On Windows everything goes through the platform's own calls, not the C
// runtime: its fopen cannot tell a file another program holds from one the
// user may not read, its ftell is 32-bit, and its fclose reports success even
// when the flush of its last buffer failed on a full disk, which would let a
// cut-short file replace the user's good one. The calls are declared here by
// hand so that the store stays free of <windows.h>.

#include "store/file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "store/qvx_file.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

extern "C" {
__declspec(dllimport) void* __stdcall CreateFileW(const wchar_t* name, unsigned long access,
                                                  unsigned long share, void* security,
                                                  unsigned long disposition,
                                                  unsigned long attributes, void* templateFile);
__declspec(dllimport) int __stdcall WriteFile(void* file, const void* data, unsigned long size,
                                              unsigned long* written, void* overlapped);
__declspec(dllimport) int __stdcall FlushFileBuffers(void* file);
__declspec(dllimport) int __stdcall CloseHandle(void* handle);
__declspec(dllimport) int __stdcall MoveFileExW(const wchar_t* existingName, const wchar_t* newName,
                                                unsigned long flags);
__declspec(dllimport) int __stdcall DeleteFileW(const wchar_t* name);
__declspec(dllimport) unsigned long __stdcall GetLastError();
__declspec(dllimport) unsigned long __stdcall GetFileType(void* file);
__declspec(dllimport) int __stdcall GetFileSizeEx(void* file, long long* size);
__declspec(dllimport) int __stdcall GetFileTime(void* file, void* created, void* accessed,
                                                void* written);
__declspec(dllimport) unsigned long __stdcall GetFullPathNameW(const wchar_t* name,
                                                               unsigned long size, wchar_t* full,
                                                               wchar_t** filePart);
__declspec(dllimport) int __stdcall GetFileAttributesExW(const wchar_t* name, int level,
                                                         void* information);
}
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quillon {

namespace file_system {
namespace {

#ifdef _WIN32
constexpr unsigned long kGenericRead = 0x80000000;
constexpr unsigned long kGenericWrite = 0x40000000;
constexpr unsigned long kShareRead = 0x1;
constexpr unsigned long kShareWrite = 0x2;
constexpr unsigned long kCreateNew = 1;
constexpr unsigned long kOpenExisting = 3;
constexpr unsigned long kAttributeReadOnly = 0x1;
constexpr unsigned long kAttributeDirectory = 0x10;
constexpr unsigned long kAttributeNormal = 0x80;
constexpr unsigned long kMoveFileReplaceExisting = 0x1;
constexpr unsigned long kMoveFileWriteThrough = 0x8;
constexpr unsigned long kFileTypeDisk = 1;
constexpr int kGetFileExInfoStandard = 0;
constexpr std::size_t kLargestSingleWrite = 1u << 30;

constexpr unsigned long kErrorFileNotFound = 2;
constexpr unsigned long kErrorPathNotFound = 3;
constexpr unsigned long kErrorAccessDenied = 5;
constexpr unsigned long kErrorSharingViolation = 32;
constexpr unsigned long kErrorLockViolation = 33;
constexpr unsigned long kErrorInvalidName = 123;

// WIN32_FILE_ATTRIBUTE_DATA: the attributes, three FILETIMEs (each two
// 32-bit halves, low first), the size's high and low halves.
struct FileAttributeData {
    unsigned long attributes;
    unsigned long created[2];
    unsigned long accessed[2];
    unsigned long written[2];
    unsigned long sizeHigh;
    unsigned long sizeLow;
};

std::int64_t Ticks(const unsigned long (&time)[2]) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(time[1]) << 32 | time[0]);
}

// An absolute path too long for the plain form of the file calls (on Windows
// without long paths enabled, 260 characters with its end, and the temporary
// file's name beside a database is longer than the database's own) in the
// extended-length form "\\?\C:\..." or "\\?\UNC\server\share\...", which the
// wide calls take up to 32767 characters. That form is used as it stands, so
// the path is made full first: "/" becomes "\", "." and ".." are resolved.
// Any other path is returned unchanged.
std::wstring ExtendedIfTooLong(std::wstring path) {
    constexpr std::size_t kPlainPathLimit = 259;  // MAX_PATH without the end
    const bool drive = path.size() > 2 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/');
    const bool unc = path.size() > 2 && (path[0] == L'\\' || path[0] == L'/') &&
                     (path[1] == L'\\' || path[1] == L'/') && path[2] != L'?' && path[2] != L'.';
    if (path.size() <= kPlainPathLimit || (!drive && !unc)) return path;
    const unsigned long size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return path;
    std::wstring full(size, L'\0');
    const unsigned long length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) return path;
    full.resize(length);
    if (full.size() > 2 && full[0] == L'\\' && full[1] == L'\\')
        return L"\\\\?\\UNC" + full.substr(1);
    return L"\\\\?\\" + full;
}

// The path as the wide file calls take it: its own UTF-16, never through a
// code page (where a character outside it would become "?" or a look-alike,
// "\uFF55nits.qvx" the user's "units.qvx"). Long absolute paths come in the
// extended-length form.
std::wstring WidePath(const quillon::FilePath& path) {
    return ExtendedIfTooLong(path.native());
}

void* InvalidHandle() {
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(-1));
}

OpenProblem ProblemOf(unsigned long error) {
    switch (error) {
        case kErrorFileNotFound:
        case kErrorPathNotFound:
        case kErrorInvalidName:
            return OpenProblem::kNotFound;
        case kErrorSharingViolation:
        case kErrorLockViolation:
            return OpenProblem::kInUse;
        case kErrorAccessDenied:
            return OpenProblem::kAccessDenied;
        default:
            return OpenProblem::kOther;
    }
}
#else
OpenProblem ProblemOf(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return OpenProblem::kNotFound;
        case EACCES:
        case EPERM:
            return OpenProblem::kAccessDenied;
        case ETXTBSY:
            return OpenProblem::kInUse;
        default:
            return OpenProblem::kOther;
    }
}

FileFacts FactsFrom(const struct stat& status) {
    FileFacts facts;
    facts.size = static_cast<std::uint64_t>(status.st_size);
    facts.modified = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 +
                     static_cast<std::int64_t>(status.st_mtim.tv_nsec);
    facts.readOnly = (status.st_mode & S_IWUSR) == 0;
    return facts;
}
#endif

}  // namespace

#ifdef _WIN32

std::FILE* OpenForReading(const quillon::FilePath& path, OpenProblem& problem) {
    problem = OpenProblem::kNone;
    const std::wstring wide = WidePath(path);
    if (wide.empty()) {
        problem = OpenProblem::kNotFound;
        return nullptr;
    }
    void* handle = CreateFileW(wide.c_str(), kGenericRead, kShareRead | kShareWrite, nullptr,
                               kOpenExisting, kAttributeNormal, nullptr);
    if (handle == InvalidHandle()) {
        problem = ProblemOf(GetLastError());
        // As fopen would leave it, for callers that print strerror.
        errno = problem == OpenProblem::kNotFound ? ENOENT : EACCES;
        return nullptr;
    }
    const int descriptor =
        _open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (descriptor < 0) {
        CloseHandle(handle);
        problem = OpenProblem::kOther;
        return nullptr;
    }
    std::FILE* file = _fdopen(descriptor, "rb");
    if (file == nullptr) {
        _close(descriptor);  // closes the handle too
        problem = OpenProblem::kOther;
    }
    return file;
}

std::optional<FileFacts> FactsOf(std::FILE* file) {
    void* handle = reinterpret_cast<void*>(_get_osfhandle(_fileno(file)));
    if (handle == InvalidHandle() || GetFileType(handle) != kFileTypeDisk) return std::nullopt;
    long long size = 0;
    unsigned long written[2] = {0, 0};
    if (!GetFileSizeEx(handle, &size) || size < 0 ||
        !GetFileTime(handle, nullptr, nullptr, written)) {
        return std::nullopt;
    }
    FileFacts facts;
    facts.size = static_cast<std::uint64_t>(size);
    facts.modified = Ticks(written);
    return facts;
}

std::optional<FileFacts> FactsOf(const quillon::FilePath& path) {
    const std::wstring wide = WidePath(path);
    FileAttributeData data{};
    if (wide.empty() || !GetFileAttributesExW(wide.c_str(), kGetFileExInfoStandard, &data) ||
        (data.attributes & kAttributeDirectory) != 0) {
        return std::nullopt;
    }
    FileFacts facts;
    facts.size = static_cast<std::uint64_t>(data.sizeHigh) << 32 | data.sizeLow;
    facts.modified = Ticks(data.written);
    facts.readOnly = (data.attributes & kAttributeReadOnly) != 0;
    return facts;
}

#else

std::FILE* OpenForReading(const quillon::FilePath& path, OpenProblem& problem) {
    problem = OpenProblem::kNone;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) problem = ProblemOf(errno);
    return file;
}

std::optional<FileFacts> FactsOf(std::FILE* file) {
    struct stat status {};
    if (::fstat(::fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return FactsFrom(status);
}

std::optional<FileFacts> FactsOf(const quillon::FilePath& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) return std::nullopt;
    return FactsFrom(status);
}

#endif

}  // namespace file_system

// ---- The writer's file calls ------------------------------------------------

#ifdef _WIN32

using namespace file_system;

FileOps::Handle FileOps::CreateNew(const quillon::FilePath& path) {
    const std::wstring wide = WidePath(path);
    if (wide.empty()) return nullptr;
    void* file =
        CreateFileW(wide.c_str(), kGenericWrite, 0, nullptr, kCreateNew, kAttributeNormal, nullptr);
    return file == InvalidHandle() ? nullptr : file;
}

bool FileOps::Write(Handle file, const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const unsigned long part = static_cast<unsigned long>(std::min(size, kLargestSingleWrite));
        unsigned long written = 0;
        if (!WriteFile(file, bytes, part, &written, nullptr) || written != part) return false;
        bytes += part;
        size -= part;
    }
    return true;
}

bool FileOps::Flush(Handle file) {
    return FlushFileBuffers(file) != 0;
}

bool FileOps::Close(Handle file) {
    return CloseHandle(file) != 0;
}

bool FileOps::Replace(const quillon::FilePath& from, const quillon::FilePath& to) {
    const std::wstring wideFrom = WidePath(from);
    const std::wstring wideTo = WidePath(to);
    if (wideFrom.empty() || wideTo.empty()) return false;
    return MoveFileExW(wideFrom.c_str(), wideTo.c_str(),
                       kMoveFileReplaceExisting | kMoveFileWriteThrough) != 0;
}

void FileOps::Remove(const quillon::FilePath& path) {
    const std::wstring wide = WidePath(path);
    if (!wide.empty()) DeleteFileW(wide.c_str());
}

#else

FileOps::Handle FileOps::CreateNew(const quillon::FilePath& path) {
    // "x": fails when the file exists instead of truncating it.
    return std::fopen(path.c_str(), "wbx");
}

bool FileOps::Write(Handle file, const void* data, std::size_t size) {
    std::FILE* stream = static_cast<std::FILE*>(file);
    return std::fwrite(data, 1, size, stream) == size && !std::ferror(stream);
}

bool FileOps::Flush(Handle file) {
    std::FILE* stream = static_cast<std::FILE*>(file);
    return std::fflush(stream) == 0 && !std::ferror(stream) && ::fsync(::fileno(stream)) == 0;
}

bool FileOps::Close(Handle file) {
    return std::fclose(static_cast<std::FILE*>(file)) == 0;
}

bool FileOps::Replace(const quillon::FilePath& from, const quillon::FilePath& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

void FileOps::Remove(const quillon::FilePath& path) {
    std::remove(path.c_str());
}

#endif

}  // namespace quillon
