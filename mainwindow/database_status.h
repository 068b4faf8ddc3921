#pragma once
// The status line's account of which database file is in use.

#include <optional>
#include <string>

inline constexpr const char* kOriginalDatabaseStatus = "Database: Original( data.qvx)";

// True when path names the factory file: absent, or containing "data.qvx".
bool IsDefaultDatabase(const std::optional<std::string>& path);
