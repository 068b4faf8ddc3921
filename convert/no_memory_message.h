#pragma once
// The message shown when a list entry cannot be stored: the entry is left out
// and the list goes on without it.

inline constexpr const char* kNoMemoryMessage = "Not enough memory!";
inline constexpr const char* kNoMemoryCaption = "Quillon Unit Converter Memory Allocation Error";
