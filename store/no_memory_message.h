#pragma once

namespace quillon {

// What the user is told when something cannot be stored for want of memory:
// the store's nodes, list entries, and any handler that runs out.

inline constexpr const char* kNoMemoryMessage = "Not enough memory!";
inline constexpr const char* kNoMemoryCaption = "Quillon Unit Converter Memory Allocation Error";

}  // namespace quillon
