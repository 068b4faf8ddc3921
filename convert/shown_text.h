#pragma once
// How much of a definition text a window shows. The edit controls that show
// definitions get slow on long texts (a 100 KB text kept a window busy for a
// minute), so a window shows at most the first kShownDefinitionLimit
// characters, then "..." and the length of the whole text. The whole text
// stays in the store and in the file.

#include <cstddef>
#include <string>

namespace quillon {

inline constexpr std::size_t kShownDefinitionLimit = 8000;

// The definition as a window shows it: unchanged when it is not longer than
// the limit, else cut there (never between a carriage return and its line
// feed) and followed by "..." and a line that states the whole length.
std::string ShownDefinition(const std::string& definition);

}  // namespace quillon
