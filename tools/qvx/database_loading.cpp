#include "tools/qvx/database_loading.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "store/qvx_file.h"
#include "tools/qvx/platform.h"

namespace quillon {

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
bool ReadablePath(const std::string& command, const std::string& utf8Path, quillon::FilePath& path,
                  std::ostream& err) {
    const std::string prefix = "qvx " + command + ": ";
    if (!FileSystemPath(utf8Path, path)) {
        err << prefix << "the path '" << utf8Path << "' cannot be named on this system\n";
        return false;
    }
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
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

// The positions of the categories that category's units and variants name as
// components (some may repeat).
std::vector<int32_t> ComponentPositions(const UnitDatabase& db, const CategoryNode& category) {
    std::vector<int32_t> positions;
    const auto add = [&](const std::string& name) {
        if (name.empty()) return;
        const int32_t position = PositionOfNamed(db, name);
        if (position >= 0) positions.push_back(position);
    };
    for (const auto& unit : category.units) {
        add(unit->firstCategoryName);
        add(unit->secondCategoryName);
        for (const auto& variant : unit->variants) {
            add(variant->firstCategoryName);
            add(variant->secondCategoryName);
        }
    }
    return positions;
}

// After an outline read: builds the units of the category categoryName picks
// and of every category the built ones lead to, each once.
ReadResult BuildNeededCategories(UnitDatabase& db, DatabaseFileReader& file,
                                 const std::string& categoryName) {
    std::vector<bool> built(db.categories.size(), false);
    std::vector<int32_t> pending;
    const int32_t chosen = PositionOfNamed(db, categoryName);
    if (chosen >= 0) pending.push_back(chosen);
    while (!pending.empty()) {
        const auto position = static_cast<std::size_t>(pending.back());
        pending.pop_back();
        if (built[position]) continue;
        built[position] = true;
        const ReadResult result = file.ReadCategoryUnits(db, position);
        if (result.failure != ReadFailure::kNone) return result;
        for (int32_t next : ComponentPositions(db, *db.categories[position])) {
            if (!built[static_cast<std::size_t>(next)]) pending.push_back(next);
        }
    }
    return {};
}

}  // namespace

bool LoadDatabaseForCommand(const std::string& command, const std::string& utf8Path,
                            UnitDatabase& db, std::ostream& err, ReadResult* read) {
    quillon::FilePath path;
    if (!ReadablePath(command, utf8Path, path, err)) return false;
    errno = 0;
    const ReadResult result = ReadDatabaseExplained(db, path);
    ReportReadFailure(command, utf8Path, result, errno, err);
    if (read != nullptr) *read = result;
    return result.failure == ReadFailure::kNone;
}

bool LoadCategoryForCommand(const std::string& command, const std::string& utf8Path,
                            const std::string& categoryName, UnitDatabase& db, std::ostream& err) {
    quillon::FilePath path;
    if (!ReadablePath(command, utf8Path, path, err)) return false;
    errno = 0;
    DatabaseFileReader file;
    if (!file.Open(path)) {
        const int openError = errno;
        ReportReadFailure(command, utf8Path, {ReadFailure::kCannotOpen, 0}, openError, err);
        return false;
    }
    // A pipe cannot be read in pieces: it is read whole, every category built.
    if (!file.CanReadInPieces()) return LoadDatabaseForCommand(command, utf8Path, db, err);
    // The whole file is checked once, building the categories alone; then only
    // the units the conversion can reach are built.
    ReadResult result = file.ReadOutline(db);
    if (result.failure == ReadFailure::kNone) {
        result = BuildNeededCategories(db, file, categoryName);
    }
    ReportReadFailure(command, utf8Path, result, 0, err);
    return result.failure == ReadFailure::kNone;
}

}  // namespace quillon
