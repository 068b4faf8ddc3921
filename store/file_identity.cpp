// Telling whether a database file is still what this program last read or
// wrote: another copy of the program, a synchronisation client or a backup
// tool may have replaced it since, and writing over it would lose their work.

#include <memory>
#include <new>

#include "store/file_system.h"
#include "store/qvx_file.h"

namespace quillon {

namespace {

// The hash of the file's bytes; nothing when it cannot be read whole just now.
std::optional<std::uint64_t> HashOfFile(const FilePath& path) {
    file_system::OpenProblem problem;
    const file_system::UniqueFile owned(file_system::OpenForReading(path, problem));
    std::FILE* file = owned.get();
    if (file == nullptr) return std::nullopt;
    constexpr std::size_t kChunk = 64 * 1024;
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[kChunk]);
    std::uint64_t hash = HashBytes(nullptr, 0);
    bool read = buffer != nullptr;
    while (read) {
        const std::size_t got = std::fread(buffer.get(), 1, kChunk, file);
        hash = HashBytes(buffer.get(), got, hash);
        if (got < kChunk) break;
    }
    read = read && std::ferror(file) == 0;
    if (!read) return std::nullopt;
    return hash;
}

}  // namespace

std::uint64_t HashBytes(const void* data, std::size_t size, std::uint64_t hash) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 0x100000001b3ull;
    }
    return hash;
}

bool FileChangedSinceKnown(const UnitDatabase& db, const FilePath& path) {
    if (!db.knownFile || db.knownFile->path != path) return false;
    const FileIdentity& known = *db.knownFile;
    const std::optional<file_system::FileFacts> now = file_system::FactsOf(path);
    if (!now) return false;
    if (now->size != known.size) return true;
    // The same size: the bytes decide, since a last write can be touched
    // without a change and can miss one within its clock's resolution.
    if (const std::optional<std::uint64_t> hash = HashOfFile(path)) return *hash != known.hash;
    return now->modified != known.modified;
}

}  // namespace quillon
