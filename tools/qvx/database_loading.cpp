#include "tools/qvx/database_loading.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "store/qvx_file.h"
#include "tools/qvx/platform.h"

namespace {

// Prints why the file could not be read; openError is errno after the open.
void ReportReadFailure(const std::string& command, const std::string& utf8Path,
                       const ReadResult& result, int openError, std::ostream& err) {
    const std::string prefix = "qvx " + command + ": ";
    switch (result.failure) {
        case ReadFailure::kNone:
            return;
        case ReadFailure::kCannotOpen:
            err << prefix << "cannot open '" << utf8Path << "'";
            if (openError != 0) err << ": " << std::strerror(openError);
            err << '\n';
            return;
        case ReadFailure::kWrongMagic:
            err << prefix << "'" << utf8Path
                << "' is not a unit database (it does not start with \"This is a qvx file\")\n";
            return;
        case ReadFailure::kDamaged:
            err << prefix << "'" << utf8Path
                << "' is a damaged unit database: it ends early or holds an impossible count or "
                   "length (at byte "
                << result.offset << ")\n";
            return;
    }
}

// The path in the system's encoding, when it names something that may be a
// file; else says why not.
bool ReadablePath(const std::string& command, const std::string& utf8Path, std::string& path,
                  std::ostream& err) {
    const std::string prefix = "qvx " + command + ": ";
    if (!FileSystemPath(utf8Path, path)) {
        err << prefix << "the path '" << utf8Path << "' cannot be named on this system\n";
        return false;
    }
    std::error_code ignored;
    if (std::filesystem::is_directory(std::filesystem::path(path), ignored)) {
        err << prefix << "'" << utf8Path << "' is a folder, not a unit database\n";
        return false;
    }
    return true;
}

// The category a name picks (the first of that name, then the first with its
// id, as every lookup by name does); -1 when none.
int32_t PositionOfNamed(const UnitDatabase& db, const std::string& name) {
    const CategoryNode* category = FindCategory(db, FindCategoryIdByName(db, name));
    for (std::size_t i = 0; i < db.categories.size(); ++i) {
        if (db.categories[i].get() == category) return static_cast<int32_t>(i);
    }
    return -1;
}

// Marks the categories the built ones name as components; true when any was
// not marked before.
bool MarkComponents(const UnitDatabase& db, std::vector<bool>& wanted) {
    bool grew = false;
    const auto mark = [&](const std::string& name) {
        if (name.empty()) return;
        const int32_t position = PositionOfNamed(db, name);
        if (position < 0 || wanted[static_cast<std::size_t>(position)]) return;
        wanted[static_cast<std::size_t>(position)] = true;
        grew = true;
    };
    for (std::size_t i = 0; i < db.categories.size(); ++i) {
        if (!wanted[i]) continue;
        for (const auto& unit : db.categories[i]->units) {
            mark(unit->firstCategoryName);
            mark(unit->secondCategoryName);
            for (const auto& variant : unit->variants) {
                mark(variant->firstCategoryName);
                mark(variant->secondCategoryName);
            }
        }
    }
    return grew;
}

}  // namespace

bool LoadDatabaseForCommand(const std::string& command, const std::string& utf8Path,
                            UnitDatabase& db, std::ostream& err, ReadResult* read) {
    std::string path;
    if (!ReadablePath(command, utf8Path, path, err)) return false;
    errno = 0;
    const ReadResult result = ReadDatabaseExplained(db, path);
    ReportReadFailure(command, utf8Path, result, errno, err);
    if (read != nullptr) *read = result;
    return result.failure == ReadFailure::kNone;
}

bool LoadCategoryForCommand(const std::string& command, const std::string& utf8Path,
                            const std::string& categoryName, UnitDatabase& db, std::ostream& err) {
    std::string path;
    if (!ReadablePath(command, utf8Path, path, err)) return false;
    errno = 0;
    std::vector<unsigned char> bytes;
    ReadResult result = ReadDatabaseFileBytes(path, bytes);
    const int openError = errno;
    if (result.failure == ReadFailure::kNone) {
        // First the outline alone, to find the category; then again with
        // every category the built ones lead to, until none is added.
        std::vector<bool> wanted;
        const CategoryFilter build = [&wanted](std::size_t position) {
            return position < wanted.size() && wanted[position];
        };
        bool grew = true;
        while (grew && result.failure == ReadFailure::kNone) {
            result = ReadDatabaseOutlineFromBytes(db, bytes.data(), bytes.size(), build);
            if (result.failure != ReadFailure::kNone) break;
            if (wanted.empty()) {
                wanted.assign(db.categories.size(), false);
                const int32_t chosen = PositionOfNamed(db, categoryName);
                grew = chosen >= 0;
                if (grew) wanted[static_cast<std::size_t>(chosen)] = true;
            } else {
                grew = MarkComponents(db, wanted);
            }
        }
    } else if (result.failure == ReadFailure::kDamaged) {
        ClearDatabase(db);
    }
    ReportReadFailure(command, utf8Path, result, openError, err);
    return result.failure == ReadFailure::kNone;
}
