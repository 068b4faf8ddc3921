#pragma once
// The factory database "data.qvx": the program reads it but never writes it.

#include <optional>
#include <string>

#include "store/unit_database.h"

namespace quillon {

// True when path names the factory file: absent, or containing "data.qvx".
inline bool IsFactoryDatabasePath(const std::optional<FilePath>& path) {
    return !path || path->native().find(FilePath(kDefaultDatabaseName).native()) !=
                        FilePath::string_type::npos;
}

}  // namespace quillon
