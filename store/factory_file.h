#pragma once
// The factory database "data.qvx": the program reads it but never writes it.

#include <optional>
#include <string>

#include "store/unit_database.h"

namespace quillon {

// True when path names the factory file: absent, or containing "data.qvx".
inline bool IsFactoryDatabasePath(const std::optional<std::string>& path) {
    return !path || path->find(kDefaultDatabaseName) != std::string::npos;
}

}  // namespace quillon
