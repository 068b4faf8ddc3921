#include "tools/qvx/database_loading.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "store/qvx_file.h"
#include "tools/qvx/platform.h"

bool LoadDatabaseForCommand(const std::string& command, const std::string& utf8Path,
                            UnitDatabase& db, std::ostream& err, ReadResult* read) {
    const std::string prefix = "qvx " + command + ": ";
    std::string path;
    if (!FileSystemPath(utf8Path, path)) {
        err << prefix << "the path '" << utf8Path << "' cannot be named on this system\n";
        return false;
    }
    std::error_code ignored;
    if (std::filesystem::is_directory(std::filesystem::path(path), ignored)) {
        err << prefix << "'" << utf8Path << "' is a folder, not a unit database\n";
        return false;
    }
    errno = 0;
    const ReadResult result = ReadDatabaseExplained(db, path);
    const int openError = errno;
    if (read != nullptr) *read = result;
    switch (result.failure) {
        case ReadFailure::kNone:
            return true;
        case ReadFailure::kCannotOpen:
            err << prefix << "cannot open '" << utf8Path << "'";
            if (openError != 0) err << ": " << std::strerror(openError);
            err << '\n';
            return false;
        case ReadFailure::kWrongMagic:
            err << prefix << "'" << utf8Path
                << "' is not a unit database (it does not start with \"This is a qvx file\")\n";
            return false;
        case ReadFailure::kDamaged:
            err << prefix << "'" << utf8Path
                << "' is a damaged unit database: it ends early or holds an impossible count or "
                   "length (at byte "
                << result.offset << ")\n";
            return false;
    }
    return false;
}
