/*
 * Builds the count line, with its own wording for no items and for exactly one.
 */
#include "convert/found_count_line.h"

namespace quillon {

std::string FoundCountLine(std::size_t count) {
    if (count == 0) return "Found no items";
    if (count == 1) return "Found: 1 item";
    return "Found: " + std::to_string(count) + " items";
}

}  // namespace quillon
