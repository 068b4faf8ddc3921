#pragma once
// The one place where the store meets the platform's file calls: opening a
// file for reading with the reason it could not be opened, a file's 64-bit
// size, its last write time and its read-only mark. The writer's own calls
// (FileOps, qvx_file.h) are defined beside these. Paths are FilePaths: on
// Windows their UTF-16 goes to the wide file calls as it stands.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "store/file_path.h"

namespace quillon {

namespace file_system {

// Why a file could not be opened for reading.
enum class OpenProblem {
    kNone,
    kNotFound,      // no such file or folder
    kInUse,         // another program holds it open and shares it with nobody
    kAccessDenied,  // the user may not read it
    kOther,
};

struct FileFacts {
    std::uint64_t size = 0;
    // The last write, in the platform's own ticks: only ever compared.
    std::int64_t modified = 0;
    // Windows' read-only attribute; elsewhere, no write permission for its owner.
    bool readOnly = false;
};

// An open file that is closed when its owner goes, on every path out.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// Opens path for reading raw bytes, shared with other readers and writers as
// the C runtime's fopen shares it. Null, with problem set, when it cannot.
std::FILE* OpenForReading(const quillon::FilePath& path, OpenProblem& problem);
// Size and last write of an open file; nothing for one that cannot tell its
// size (a pipe).
std::optional<FileFacts> FactsOf(std::FILE* file);
// The same for the file at path; nothing when there is none (or it cannot be asked).
std::optional<FileFacts> FactsOf(const quillon::FilePath& path);

}  // namespace file_system

}  // namespace quillon
