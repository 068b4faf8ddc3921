/*
 * Matches typed text to a list entry at falling strictness. The text is trimmed of blanks and tabs
 * first; then an exact byte match wins, then the first entry equal to it ignoring Windows-1252
 * case, then the one entry it begins. FoldCase lowers single bytes, and BeginsIgnoringCase
 * compares through it.
 */
#include "convert/typed_name.h"

namespace quillon {

namespace {

// Windows-1252 upper case to lower case: ASCII, the Latin-1 letters (but not
// the multiplication sign), and Š, Œ, Ž, Ÿ.
unsigned char FoldCase(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
    // Each capital in this range lies 32 below its lower-case form, as in ASCII.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
    // These three capitals lie 16 below their small forms; the small form of 0x9F sits at 0xFF
    // instead.
    switch (c) {
        case 0x8A:
        case 0x8C:
        case 0x8E:
            return static_cast<unsigned char>(c + 16);
        case 0x9F:
            return 0xFF;
        default:
            return c;
    }
}

bool BeginsIgnoringCase(std::string_view text, std::string_view prefix) {
    if (prefix.size() > text.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (FoldCase(static_cast<unsigned char>(text[i])) !=
            FoldCase(static_cast<unsigned char>(prefix[i]))) {
            return false;
        }
    }
    return true;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

int MatchTypedName(const std::vector<std::string>& entries, std::string_view typed) {
    typed = Trimmed(typed);
    if (typed.empty()) return -1;
    const int count = static_cast<int>(entries.size());
    for (int i = 0; i < count; ++i) {
        if (entries[static_cast<std::size_t>(i)] == typed) return i;
    }
    int equal = -1;
    int begun = -1;
    int begunCount = 0;
    for (int i = 0; i < count; ++i) {
        const std::string& entry = entries[static_cast<std::size_t>(i)];
        if (!BeginsIgnoringCase(entry, typed)) continue;
        // A prefix as long as the entry is the whole entry, so this is a case-insensitive equal;
        // only the first one is kept.
        if (entry.size() == typed.size() && equal < 0) equal = i;
        if (begunCount++ == 0) begun = i;
    }
    if (equal >= 0) return equal;
    // begunCount counts every prefix match, so a second one makes it ambiguous: with entries
    // {"Meter","Metre"}, "met" begins both and gives -1, while "METRE" equals entry 1.
    return begunCount == 1 ? begun : -1;
}

}  // namespace quillon
