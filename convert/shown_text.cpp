/*
 * Cuts a definition longer than kShownDefinitionLimit for display and appends "..." and a note
 * giving the full and shown lengths.
 */
#include "convert/shown_text.h"

namespace quillon {

std::string ShownDefinition(const std::string& definition) {
    if (definition.size() <= kShownDefinitionLimit) return definition;
    std::size_t cut = kShownDefinitionLimit;
    // Example: if the last kept byte is CR and the next is LF, cut drops to 7999, so the pair is
    // not split.
    if (definition[cut - 1] == '\r' && definition[cut] == '\n') --cut;
    std::string shown = definition.substr(0, cut);
    shown += "...\r\n(The whole text has " + std::to_string(definition.size()) +
             " characters; the first " + std::to_string(cut) + " are shown.)";
    return shown;
}

}  // namespace quillon
