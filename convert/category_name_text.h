#pragma once
// Every unit and variant name of a category in one text, each unit's name
// followed by its variants' names, so that a filter is looked for in one pass
// over the text rather than once per name: at 100,000 names the per-name
// search is most of a results list keystroke.
//
// The text holds copies of the names, so it tells the truth only for as long
// as the category's lists and names stay as they were when it was made.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/unit_database.h"

namespace quillon {

class CategoryNameText {
   public:
    explicit CategoryNameText(const CategoryNode& category);

    // Puts into units the positions, ascending, of the units with a name of
    // their own or of a variant that contains part. False, with units empty,
    // when the text cannot tell: an empty part, or one holding a NUL (which
    // the text uses between names).
    bool UnitsContaining(std::string_view part, std::vector<int32_t>& units) const;

   private:
    std::string m_text;  // every name followed by a NUL
    // Where the names of each unit begin in m_text, and then its end.
    std::vector<std::size_t> m_unitStarts;
};

}  // namespace quillon
