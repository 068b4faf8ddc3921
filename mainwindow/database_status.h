#pragma once

namespace quillon {

// The status line's account of which database file is in use.

inline constexpr const char* kOriginalDatabaseStatus = "Database: Original( data.qvx)";

}  // namespace quillon
