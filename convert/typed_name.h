#pragma once
// What a name typed into an editable list box stands for.

#include <string>
#include <string_view>
#include <vector>

namespace quillon {

// The position of the entry that typed names: the first entry equal to it
// byte for byte, else the first equal to it ignoring case, else the one entry
// that begins with it ignoring case. Blanks around the typed text do not
// count; case is folded for the letters of Windows-1252. -1 when nothing is
// typed, nothing matches, or it begins more than one entry.
int MatchTypedName(const std::vector<std::string>& entries, std::string_view typed);

}  // namespace quillon
