// Replacing a file safely: the new contents go to a temporary file beside the
// target, and only a complete temporary file that reached the disk and closed
// cleanly is renamed over it.
//
// On Windows the writes go through the platform's file calls, not the C
// runtime: the runtime's fclose reports success even when the flush of its last
// buffer failed on a full disk, which would let a cut-short file replace the
// user's good one.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "store/qvx_file.h"

#ifdef _WIN32
// Declared here so that the store stays free of <windows.h>.
extern "C" {
__declspec(dllimport) int __stdcall MultiByteToWideChar(unsigned int codePage, unsigned long flags,
                                                        const char* text, int size, wchar_t* wide,
                                                        int wideSize);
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
}
#else
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
constexpr unsigned int kAnsiCodePage = 0;  // CP_ACP: our paths are ANSI bytes
constexpr unsigned long kGenericWrite = 0x40000000;
constexpr unsigned long kCreateNew = 1;
constexpr unsigned long kAttributeNormal = 0x80;
constexpr unsigned long kMoveFileReplaceExisting = 0x1;
constexpr unsigned long kMoveFileWriteThrough = 0x8;
constexpr std::size_t kLargestSingleWrite = 1u << 30;

// The wide form of an ANSI path; empty when it has none.
std::wstring WidePath(const std::string& path) {
    if (path.empty()) return {};
    const int size = MultiByteToWideChar(kAnsiCodePage, 0, path.data(),
                                         static_cast<int>(path.size()), nullptr, 0);
    if (size <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(kAnsiCodePage, 0, path.data(), static_cast<int>(path.size()), wide.data(),
                        size);
    return wide;
}

void* InvalidHandle() {
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(-1));
}
#endif

// What the writer collects before it hands a block to the file: large enough
// that a big database is not written in thousands of small calls.
constexpr std::size_t kWriteBufferSize = 64 * 1024;

constexpr int kTemporaryNameTries = 100;

bool FileExists(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}

// Creates a temporary file in the target's folder under a name that no file has
// yet, so that no file of the user's is overwritten by it. Sets temporary to
// its name; null when none could be created.
FileOps::Handle CreateTemporaryBeside(const std::string& path, FileOps& ops,
                                      std::string& temporary) {
    for (int i = 0; i < kTemporaryNameTries; ++i) {
        std::string candidate = path + ".~" + std::to_string(i) + ".tmp";
        if (FileExists(candidate)) continue;
        FileOps::Handle file = ops.CreateNew(candidate);
        if (file != nullptr) temporary = std::move(candidate);
        return file;
    }
    return nullptr;
}

// Gathers the pieces into blocks of kWriteBufferSize and writes each whole
// block; remembers the first failure, after which it writes nothing more.
class BlockWriter {
   public:
    BlockWriter(FileOps& ops, FileOps::Handle file) : ops_(ops), file_(file) {
        buffer_.reserve(kWriteBufferSize);
    }

    bool Put(const char* data, std::size_t size) {
        while (ok_ && size > 0) {
            const std::size_t room = kWriteBufferSize - buffer_.size();
            const std::size_t part = std::min(room, size);
            buffer_.append(data, part);
            data += part;
            size -= part;
            if (buffer_.size() == kWriteBufferSize) WriteBuffer();
        }
        return ok_;
    }

    // Writes what is left in the buffer. True when every byte reached the file.
    bool Finish() {
        if (ok_ && !buffer_.empty()) WriteBuffer();
        return ok_;
    }

   private:
    void WriteBuffer() {
        ok_ = ops_.Write(file_, buffer_.data(), buffer_.size());
        buffer_.clear();
    }

    FileOps& ops_;
    FileOps::Handle file_;
    std::string buffer_;
    bool ok_ = true;
};

}  // namespace

#ifdef _WIN32

FileOps::Handle FileOps::CreateNew(const std::string& path) {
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

bool FileOps::Replace(const std::string& from, const std::string& to) {
    const std::wstring wideFrom = WidePath(from);
    const std::wstring wideTo = WidePath(to);
    if (wideFrom.empty() || wideTo.empty()) return false;
    return MoveFileExW(wideFrom.c_str(), wideTo.c_str(),
                       kMoveFileReplaceExisting | kMoveFileWriteThrough) != 0;
}

void FileOps::Remove(const std::string& path) {
    const std::wstring wide = WidePath(path);
    if (!wide.empty()) DeleteFileW(wide.c_str());
}

#else

FileOps::Handle FileOps::CreateNew(const std::string& path) {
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

bool FileOps::Replace(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

void FileOps::Remove(const std::string& path) {
    std::remove(path.c_str());
}

#endif

int ReplaceFileWith(const std::string& path, FileOps& ops,
                    const std::function<bool(const PieceWriter&)>& fill) {
    std::string temporary;
    FileOps::Handle file = CreateTemporaryBeside(path, ops, temporary);
    if (file == nullptr) return 0;
    BlockWriter blocks(ops, file);
    // A failed piece fails the whole, even if fill goes on regardless.
    const PieceWriter put = [&blocks](const char* data, std::size_t size) {
        return blocks.Put(data, size);
    };
    bool written = false;
    try {
        written = fill(put);
    } catch (...) {
        ops.Close(file);
        ops.Remove(temporary);
        throw;
    }
    // Every step is checked: the last block, the flush to the disk and the
    // close can each be where a full disk shows.
    written = blocks.Finish() && written;
    written = written && ops.Flush(file);
    written = ops.Close(file) && written;
    if (written && ops.Replace(temporary, path)) return 1;
    ops.Remove(temporary);
    return 0;
}
