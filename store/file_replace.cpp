// Replacing a file safely: the new contents go to a temporary file beside the
// target, and only a complete, closed temporary file is renamed over it.

#include <cstdio>
#include <functional>
#include <string>

#include "store/qvx_file.h"

#ifdef _WIN32
// rename() on Windows refuses to replace an existing file; MoveFileExA can.
// Declared here so that the store stays free of <windows.h>.
extern "C" __declspec(dllimport) int __stdcall MoveFileExA(const char* existingName,
                                                           const char* newName,
                                                           unsigned long flags);
#endif

namespace {

#ifdef _WIN32
constexpr unsigned long kMoveFileReplaceExisting = 0x1;
constexpr unsigned long kMoveFileWriteThrough = 0x8;
#endif

constexpr int kTemporaryNameTries = 100;

bool FileExists(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}

// A name in the target's folder that no file has yet, so that no file of the
// user's is overwritten by the temporary one. Empty when none was found.
std::string TemporaryNameBeside(const std::string& path) {
    for (int i = 0; i < kTemporaryNameTries; ++i) {
        std::string candidate = path + ".~" + std::to_string(i) + ".tmp";
        if (!FileExists(candidate)) return candidate;
    }
    return {};
}

}  // namespace

std::FILE* FileOps::Open(const std::string& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

std::size_t FileOps::Write(const void* data, std::size_t size, std::FILE* file) {
    return std::fwrite(data, 1, size, file);
}

int FileOps::Close(std::FILE* file) {
    return std::fclose(file);
}

bool FileOps::Replace(const std::string& from, const std::string& to) {
#ifdef _WIN32
    return MoveFileExA(from.c_str(), to.c_str(),
                       kMoveFileReplaceExisting | kMoveFileWriteThrough) != 0;
#else
    return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

void FileOps::Remove(const std::string& path) {
    std::remove(path.c_str());
}

int ReplaceFileWith(const std::string& path, FileOps& ops,
                    const std::function<bool(const PieceWriter&)>& fill) {
    const std::string temporary = TemporaryNameBeside(path);
    if (temporary.empty()) return 0;
    std::FILE* file = ops.Open(temporary, "wb");
    if (file == nullptr) return 0;
    // A failed piece fails the whole, even if fill goes on regardless.
    bool pieceFailed = false;
    const PieceWriter put = [&ops, file, &pieceFailed](const char* data, std::size_t size) {
        const bool whole = ops.Write(data, size, file) == size;
        pieceFailed = pieceFailed || !whole;
        return whole;
    };
    bool written = false;
    try {
        written = fill(put) && !pieceFailed;
    } catch (...) {
        ops.Close(file);
        ops.Remove(temporary);
        throw;
    }
    // The close flushes the buffer, so a full disk may show only here.
    written = ops.Close(file) == 0 && written;
    if (written && ops.Replace(temporary, path)) return 1;
    ops.Remove(temporary);
    return 0;
}
