// Replacing a file safely: the new contents go to a temporary file beside the
// target, and only a complete temporary file that reached the disk and closed
// cleanly is renamed over it.
//
// The file calls themselves (FileOps) are in file_system.cpp.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "store/file_system.h"
#include "store/qvx_file.h"

namespace quillon {

namespace {

// What the writer collects before it hands a block to the file: large enough
// that a big database is not written in thousands of small calls.
constexpr std::size_t kWriteBufferSize = 64 * 1024;

constexpr int kTemporaryNameTries = 100;

// The longest name a folder entry may have, on Windows (in UTF-16 units) as
// on Linux (in bytes).
constexpr std::size_t kLongestEntryName = 255;

// Also true for a file that another program holds open without sharing.
bool FileExists(const FilePath& path) {
    return file_system::FactsOf(path).has_value();
}

// The i-th name tried for the temporary file beside path: path's own name with
// ".~i.tmp" added, or, where that would be longer than a name may be (a file
// whose own name is near the limit could then be read but never saved), a
// short name of its own in the same folder.
FilePath TemporaryName(const FilePath& path, int i) {
    const std::string suffix = ".~" + std::to_string(i) + ".tmp";
    if (path.filename().native().size() + suffix.size() <= kLongestEntryName) {
        FilePath name = path;
        name += suffix;
        return name;
    }
    return path.parent_path() / ("~qvx" + suffix);
}

// Creates a temporary file in the target's folder under a name that no file has
// yet, so that no file of the user's is overwritten by it. Sets temporary to
// its name; null when none could be created.
FileOps::Handle CreateTemporaryBeside(const FilePath& path, FileOps& ops, FilePath& temporary) {
    for (int i = 0; i < kTemporaryNameTries; ++i) {
        FilePath candidate = TemporaryName(path, i);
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

int ReplaceFileWith(const FilePath& path, FileOps& ops,
                    const std::function<bool(const PieceWriter&)>& fill) {
    FilePath temporary;
    FileOps::Handle file = CreateTemporaryBeside(path, ops, temporary);
    if (file == nullptr) return 0;
    std::optional<BlockWriter> blocks;
    bool written = false;
    try {
        blocks.emplace(ops, file);  // its buffer may be more than memory allows
        // A failed piece fails the whole, even if fill goes on regardless.
        const PieceWriter put = [&blocks](const char* data, std::size_t size) {
            return blocks->Put(data, size);
        };
        written = fill(put);
    } catch (...) {
        ops.Close(file);
        ops.Remove(temporary);
        throw;
    }
    // Every step is checked: the last block, the flush to the disk and the
    // close can each be where a full disk shows.
    written = blocks->Finish() && written;
    written = written && ops.Flush(file);
    written = ops.Close(file) && written;
    if (written && ops.Replace(temporary, path)) return 1;
    ops.Remove(temporary);
    return 0;
}

}  // namespace quillon
