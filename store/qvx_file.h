#pragma once
// Reading and writing the binary .qvx database file.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/file_path.h"
#include "store/file_system.h"
#include "store/unit_database.h"

namespace quillon {

// The largest file the reader takes and the writer makes: the format is
// addressed with signed 32-bit offsets and lengths, so a larger file is no
// database file (and reading one would only take memory and time).
inline constexpr std::uint64_t kLargestDatabaseFile = 0x7FFFFFFF;

// What the writer needs of the file system. The default goes to the platform's
// own file calls on Windows and to the C runtime elsewhere, each step checked;
// tests substitute one that fails on demand.
class FileOps {
   public:
    // An open file: the platform's file handle on Windows, a FILE* elsewhere.
    using Handle = void*;
    virtual ~FileOps() = default;
    // Creates path for writing; fails when a file of that name exists. Null on failure.
    virtual Handle CreateNew(const FilePath& path);
    // True when all size bytes were written.
    virtual bool Write(Handle file, const void* data, std::size_t size);
    // Pushes everything written so far through to the disk. True on success.
    virtual bool Flush(Handle file);
    // Closes the file, also after a failure. True on success.
    virtual bool Close(Handle file);
    // Moves from over to, replacing to if it exists. True on success.
    virtual bool Replace(const FilePath& from, const FilePath& to);
    virtual void Remove(const FilePath& path);
};

// Rebuilds db from the file (absent path: db.factoryPath).
// 1 when a file with the right magic was read completely, 0 otherwise. An
// unopenable file leaves db untouched; any other failure leaves it empty.
int ReadDatabase(UnitDatabase& db, const std::optional<FilePath>& path);
// Same, from bytes already in memory (no file involved).
int ReadDatabaseFromBytes(UnitDatabase& db, const unsigned char* data, std::size_t size);

// Why a read gave 0, for callers that explain it to the user (qvx does).
enum class ReadFailure {
    kNone,        // read completely
    kCannotOpen,  // the file could not be opened; db untouched
    kWrongMagic,  // not a database file; db emptied
    kDamaged,     // ends early or holds impossible counts or lengths; db emptied
};
struct ReadResult {
    ReadFailure failure = ReadFailure::kNone;
    // For kDamaged: the offset of the item that did not fit the file.
    std::size_t offset = 0;
    // For kNone: the bytes after the last category, which the reader ignores.
    std::size_t trailingBytes = 0;
    // For kCannotOpen: why.
    file_system::OpenProblem openProblem = file_system::OpenProblem::kNone;
};
// Also records in db.knownFile what the file held (cleared when db was emptied).
ReadResult ReadDatabaseExplained(UnitDatabase& db, const std::optional<FilePath>& path);
// Reads the file into a new database and puts it in db's place only when the
// whole file was read: on any failure db stays as it was, with its file record.
// currentPath and messages are db's own and stay.
ReadResult ReloadDatabase(UnitDatabase& db, const std::optional<FilePath>& path);
ReadResult ReadDatabaseFromBytesExplained(UnitDatabase& db, const unsigned char* data,
                                          std::size_t size);

// A file's bytes in memory, held in a buffer that is not cleared before the
// file is read into it.
struct FileImage {
    std::unique_ptr<unsigned char[]> data;
    std::size_t size = 0;
    // The file's last write when it was read.
    std::int64_t modified = 0;
};

// The file's bytes, read whole (absent path: "data.qvx"). kCannotOpen when it
// cannot be opened (openProblem tells why), kDamaged when a read failed or the
// file is larger than kLargestDatabaseFile, else kNone. A file without the
// magic, or too large, is read no further than the magic's length.
ReadResult ReadDatabaseFileBytes(const std::optional<FilePath>& path, FileImage& image);

// Takes a category's position in the file.
using CategoryFilter = std::function<bool(std::size_t position)>;
// As ReadDatabaseFromBytesExplained, with the whole image checked alike, but
// only the categories buildUnits accepts get their units; every other
// category is there with its own fields and no units. For a one-shot tool
// that needs a few categories of a large file.
ReadResult ReadDatabaseOutlineFromBytes(UnitDatabase& db, const unsigned char* data,
                                        std::size_t size, const CategoryFilter& buildUnits);

// A database file read in pieces through a small window and never held whole,
// for a one-shot tool that needs a few categories of a large file: the file is
// checked through once and only the categories asked for are built. It stays
// open from the outline to the last category built.
class DatabaseFileReader {
   public:
    DatabaseFileReader() = default;
    ~DatabaseFileReader();
    DatabaseFileReader(const DatabaseFileReader&) = delete;
    DatabaseFileReader& operator=(const DatabaseFileReader&) = delete;

    // False when path cannot be opened (errno tells why).
    bool Open(const FilePath& path);
    // False for a file that cannot tell its size or be moved in (a pipe): it
    // must be read whole instead.
    bool CanReadInPieces() const { return seekable_; }
    // As ReadDatabaseOutlineFromBytes accepting no category: every category,
    // without units, with the whole file checked.
    ReadResult ReadOutline(UnitDatabase& db);
    // Builds the units of the category at position, left without units by
    // ReadOutline, checked as strictly as a full read. On any failure db is
    // emptied and kDamaged returned.
    ReadResult ReadCategoryUnits(UnitDatabase& db, std::size_t position);

   private:
    std::FILE* file_ = nullptr;
    std::size_t size_ = 0;
    bool seekable_ = false;
    bool tooLarge_ = false;
    std::vector<std::size_t> categoryStarts_;
};

// Writes db to path through a temporary file renamed over the target. 1 when the
// file was written, 0 otherwise (the old file is then left as it was). An absent
// path or one containing "data.qvx" is refused with the read-only message.
// A file with the read-only attribute is refused too, with a message naming it.
// A written file is recorded in db.knownFile.
int WriteDatabase(const UnitDatabase& db, const std::optional<FilePath>& path);
int WriteDatabase(const UnitDatabase& db, const std::optional<FilePath>& path, FileOps& ops);

enum class WriteOutcome {
    kWritten,
    kRefusedFactory,   // the factory file; the read-only message was shown
    kRefusedReadOnly,  // a read-only file; a message naming it was shown
    kFailed,           // could not be written; nothing was shown
};
WriteOutcome WriteDatabaseExplained(const UnitDatabase& db, const std::optional<FilePath>& path,
                                    FileOps& ops);

// True when the file at path is no longer what db last read from or wrote to
// it (db.knownFile): its size or its bytes differ, or, when it cannot be read
// just now, its size or last write. False when db has no record of path, or
// the file is gone (writing it then replaces nobody's work).
bool FileChangedSinceKnown(const UnitDatabase& db, const FilePath& path);

// The 64-bit FNV-1a hash of bytes, continued from hash.
std::uint64_t HashBytes(const void* data, std::size_t size,
                        std::uint64_t hash = 0xcbf29ce484222325ull);
// The same without the read-only check: qvx uses it to build the factory "data.qvx".
int ReplaceWithDatabase(const UnitDatabase& db, const FilePath& path, FileOps& ops);
// The file image of db, as WriteDatabase would write it.
std::string DatabaseImage(const UnitDatabase& db);

// Takes one piece of a file's contents; false when it could not take all of it.
using PieceWriter = std::function<bool(const char* data, std::size_t size)>;
// Hands db's file image to put piece by piece: the header, then one piece per
// record block (its count word if it has one, its image, its definition text),
// in file order. Stops at the first piece put refuses, and then gives false.
bool PutDatabaseImage(const UnitDatabase& db, const PieceWriter& put);

// Puts what fill writes into path through a temporary file in the same folder
// that is renamed over it, so the old file stays whole until the new one is
// complete. fill writes through the PieceWriter it is given and returns false
// to give up. 1 on success; 0 when fill gave up or any write, the close or the
// rename failed, with the old file as it was and no temporary file left. An
// exception from fill is passed on after the same clean-up. No read-only check.
int ReplaceFileWith(const FilePath& path, FileOps& ops,
                    const std::function<bool(const PieceWriter&)>& fill);

}  // namespace quillon
