#pragma once
// The count line under the search list and the results list.

#include <cstddef>
#include <string>

namespace quillon {

// "Found no items", "Found: 1 item", "Found: N items".
std::string FoundCountLine(std::size_t count);

}  // namespace quillon
