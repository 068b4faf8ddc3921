#pragma once
// Searching the unit database by a part of a name: the hits in walk order, the
// lines of the search list with its count line, and the category, unit and
// variant a chosen hit names. Portable: the search dialog and `qvx search`
// show what this builds.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "convert/found_count_line.h"
#include "store/no_memory_message.h"
#include "store/unit_database.h"

namespace quillon {

// Which of a hit's names the text was found in.
enum class SearchHitLevel { kCategory, kUnit, kVariant };

// One hit: a category (unit and variant names empty), a unit (variant name
// empty) or a variant, by the names its node records.
struct SearchHit {
    std::string categoryName;
    std::string unitName;
    std::string variantName;
    SearchHitLevel level = SearchHitLevel::kCategory;
};

// Names contain the text when it occurs in them byte for byte (case matters;
// the empty text occurs in every name). A hit that cannot be stored is left
// out after kNoMemoryMessage has gone to messages (null: shown nowhere).
//
// Every category in list order: the category when its name contains text,
// then its units and their variants as SearchCategory finds them.
std::vector<SearchHit> SearchDatabase(const UnitDatabase& db, const std::string& text,
                                      MessageSink* messages);
// The same into hits, which is emptied first and keeps its room: a window
// that searches on every keystroke then does not take 100,000 hits' worth of
// fresh memory from the system each time.
void SearchDatabase(const UnitDatabase& db, const std::string& text, MessageSink* messages,
                    std::vector<SearchHit>& hits);
// The units of one category in list order, each unit whose name contains text
// followed by its variants whose names contain it. The category's own name is
// not tested.
std::vector<SearchHit> SearchCategory(const CategoryNode& category, const std::string& text,
                                      MessageSink* messages);
void SearchCategory(const CategoryNode& category, const std::string& text, MessageSink* messages,
                    std::vector<SearchHit>& hits);

// Narrows hits, all that a search found for a text that text contains (none
// left out for want of memory), to those a search for text finds, in the same
// order, without walking the database again: the hits whose own name contains
// text. The database must be as it was when the hits were found.
void NarrowSearchHits(const std::string& text, std::vector<SearchHit>& hits);

// "Category -> Unit -> Derivation", as far as the hit has names. Empty for a
// hit without a category name, which shows no line.
std::string FormatSearchHit(const SearchHit& hit);
// The same line appended to line.
void AppendSearchHit(const SearchHit& hit, std::string& line);

// The ids a chosen hit names, -1 for none.
struct SearchChoice {
    int32_t category = -1;
    int32_t unit = -1;
    int32_t variant = -1;
};

// Looks the hit's names up by exact comparison: the first category of that
// name, in it the first unit of the hit's unit name, in that the first variant
// of the hit's variant name. A category hit thus names a category only, a unit
// hit a category and a unit, a variant hit all three; a name that is no longer
// there leaves its id and the ones below it at -1.
SearchChoice ChooseSearchHit(const UnitDatabase& db, const SearchHit& hit);

}  // namespace quillon
