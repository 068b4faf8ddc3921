#pragma once
// How a person at a terminal names a unit: its full name as the lists show it
// ("kilometre (km)"), its symbol ("km"), or its name without the symbol
// ("kilometre"), whether it is a unit or a prefixed variant of one. And the
// names closest to a misspelt one, for a "did you mean" hint. Names are
// Windows-1252 bytes, compared exactly.

#include <cstddef>
#include <string>
#include <vector>

#include "store/unit_database.h"

namespace quillon {

// The text inside the name's closing parentheses ("km" of "kilometre (km)",
// "°C" of "Celsius(°C)"); empty when the name ends in none.
std::string NameSymbol(const std::string& name);
// The name before its parenthesised symbol, trimmed ("kilometre"); the whole
// name when it has no symbol.
std::string NameWithoutSymbol(const std::string& name);

struct UnitNameMatch {
    enum class Kind { Found, None, Ambiguous } kind = Kind::None;
    int32_t unit = -1;
    int32_t variant = -1;
    // For Ambiguous: the full names that all answer to the text.
    std::vector<std::string> candidates;
};

// Finds the one unit or variant of the category that answers to text by its
// full name, symbol or name without symbol. A variant match selects that
// variant of its unit; a unit match selects the unit with its variant of the
// same name, else its default variant. Exact unit names are the caller's
// first choice and are not looked at here.
UnitNameMatch FindUnitByShortName(const CategoryNode& category, const std::string& text);

// Every unit and variant name of the category, in list order, each once.
std::vector<std::string> UnitAndVariantNames(const CategoryNode& category);

// Up to count of names, the closest to text first (by edit distance to the
// name, its symbol or its name without symbol, ignoring ASCII case); ties
// keep the given order.
std::vector<std::string> ClosestNames(const std::vector<std::string>& names,
                                      const std::string& text, std::size_t count = 3);

}  // namespace quillon
