/*
 * Resolves unit names typed at a terminal against a category's units and variants, and ranks names
 * by closeness for hints. A name's symbol is the text inside its final parentheses; AnswersTo
 * accepts the full name, that symbol or the name without it. FindUnitByShortName applies that test
 * to every variant and unit and reports Found, None or Ambiguous. ClosestNames ranks names by the
 * smallest case-insensitive edit distance to any of the three forms.
 */
#include "tools/qvx/unit_names.h"

#include <algorithm>
#include <cctype>

#include "store/default_node.h"

namespace quillon {

namespace {

// Where the parenthesised symbol at the end of the name opens; npos when none.
std::size_t SymbolStart(const std::string& name) {
    // Only a name ending in ')' has a symbol; rfind takes the last '(' (position 10 in "kilometre
    // (km)"), and npos when there is none.
    if (name.empty() || name.back() != ')') return std::string::npos;
    return name.rfind('(');
}

bool AnswersTo(const std::string& name, const std::string& text) {
    if (name == text) return true;
    const std::string symbol = NameSymbol(name);
    // An empty symbol, as in a name ending "()", never matches.
    return (!symbol.empty() && symbol == text) || NameWithoutSymbol(name) == text;
}

// The variant that stands for the unit itself: the one of the same name,
// else the default the unit's prefix list selects.
int32_t VariantForUnit(const UnitNode& unit) {
    for (std::size_t i = 0; i < unit.variants.size(); ++i) {
        if (unit.variants[i]->name == unit.name) return static_cast<int32_t>(i);
    }
    return DefaultPosition(unit.variants);
}

std::string Lowered(const std::string& text) {
    std::string lowered = text;
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

// Levenshtein distance keeping one row: diagonal carries the previous row's value at j-1. For "kg"
// and "km" the result is 1.
std::size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::size_t DistanceToName(const std::string& name, const std::string& text) {
    const std::string wanted = Lowered(text);
    std::size_t best = EditDistance(Lowered(name), wanted);
    const std::string symbol = NameSymbol(name);
    if (!symbol.empty()) best = std::min(best, EditDistance(Lowered(symbol), wanted));
    return std::min(best, EditDistance(Lowered(NameWithoutSymbol(name)), wanted));
}

}  // namespace

std::string NameSymbol(const std::string& name) {
    const std::size_t open = SymbolStart(name);
    if (open == std::string::npos) return {};
    // For "kilometre (km)": open is 10, size 14, so substr(11, 2) gives "km".
    return name.substr(open + 1, name.size() - open - 2);
}

std::string NameWithoutSymbol(const std::string& name) {
    const std::size_t open = SymbolStart(name);
    if (open == std::string::npos) return name;
    std::size_t end = open;
    while (end > 0 && name[end - 1] == ' ') --end;
    return name.substr(0, end);
}

UnitNameMatch FindUnitByShortName(const CategoryNode& category, const std::string& text) {
    UnitNameMatch match;
    for (std::size_t u = 0; u < category.units.size(); ++u) {
        const UnitNode& unit = *category.units[u];
        bool variantMatched = false;
        // Each matching variant is its own candidate; the last match's positions are kept and used
        // only if it proves to be the only one.
        for (std::size_t v = 0; v < unit.variants.size(); ++v) {
            if (!AnswersTo(unit.variants[v]->name, text)) continue;
            variantMatched = true;
            match.candidates.push_back(unit.variants[v]->name);
            match.unit = static_cast<int32_t>(u);
            match.variant = static_cast<int32_t>(v);
        }
        // A unit and its own variant of the same name are one choice.
        if (!variantMatched && AnswersTo(unit.name, text)) {
            match.candidates.push_back(unit.name);
            match.unit = static_cast<int32_t>(u);
            match.variant = VariantForUnit(unit);
        }
    }
    // Found needs exactly one candidate; otherwise the positions go back to -1 and the candidates
    // stay for the ambiguity message.
    if (match.candidates.size() == 1) {
        match.kind = UnitNameMatch::Kind::Found;
        match.candidates.clear();
    } else {
        match.kind =
            match.candidates.empty() ? UnitNameMatch::Kind::None : UnitNameMatch::Kind::Ambiguous;
        match.unit = match.variant = -1;
    }
    return match;
}

std::vector<std::string> UnitAndVariantNames(const CategoryNode& category) {
    std::vector<std::string> names;
    auto add = [&names](const std::string& name) {
        // A linear search keeps the first occurrence of each name and drops later duplicates.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    };
    for (const auto& unit : category.units) {
        add(unit->name);
        for (const auto& variant : unit->variants) add(variant->name);
    }
    return names;
}

std::vector<std::string> ClosestNames(const std::vector<std::string>& names,
                                      const std::string& text, std::size_t count) {
    std::vector<std::pair<std::size_t, std::string>> ranked;
    for (const std::string& name : names) ranked.emplace_back(DistanceToName(name, text), name);
    // stable_sort keeps the given order among names at equal distance.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> closest;
    for (std::size_t i = 0; i < ranked.size() && i < count; ++i)
        closest.push_back(ranked[i].second);
    return closest;
}

}  // namespace quillon
