#pragma once
// Opening the database file a command names, with a clear message when it
// cannot be read.

#include <ostream>
#include <string>

#include "store/qvx_file.h"
#include "store/unit_database.h"

namespace quillon {

// Reads the database at a UTF-8 path into db. On failure prints why to err
// (prefixed "qvx COMMAND:") and returns false. When read is given it gets the
// reader's account of the file (bytes after the last category, say).
bool LoadDatabaseForCommand(const std::string& command, const std::string& utf8Path,
                            UnitDatabase& db, std::ostream& err, ReadResult* read = nullptr);

// The same read, the same checks and messages, for a command that needs one
// category: only the category categoryName (file text) picks, and the
// categories its units and variants name as components (and theirs), get
// their units; every other category is there without units.
bool LoadCategoryForCommand(const std::string& command, const std::string& utf8Path,
                            const std::string& categoryName, UnitDatabase& db, std::ostream& err);

}  // namespace quillon
