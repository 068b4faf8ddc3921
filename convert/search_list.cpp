/*
 * Walks the database in list order (each category, then its units, and after each unit its
 * variants), testing every name for the search text and storing a SearchHit for each match. The
 * forms that return a vector wrap the ones that fill a vector the caller keeps. NarrowSearchHits
 * filters hits already found instead of walking again. AppendSearchHit turns a hit into its
 * display line, and ChooseSearchHit maps a hit's names back to ids by exact comparison.
 */
#include "convert/search_list.h"

#include <new>

namespace quillon {

namespace {

// std::string::find of an empty text returns 0, so an empty search text matches every name.
bool Contains(const std::string& name, const std::string& text) {
    return name.find(text) != std::string::npos;
}

// Stores one hit; when its names or the list's room cannot be had, the user is
// told and the walk goes on without it.
void AppendHit(std::vector<SearchHit>& hits, const std::string& categoryName,
               const std::string& unitName, const std::string& variantName, SearchHitLevel level,
               MessageSink* messages) {
    // If the hit cannot be stored, it is dropped and the walk goes on, so a search on a huge
    // database still returns the hits that could be kept.
    try {
        hits.push_back(SearchHit{categoryName, unitName, variantName, level});
    } catch (const std::bad_alloc&) {
        if (messages) messages->ShowMessage(kNoMemoryMessage, kNoMemoryCaption);
    }
}

void SearchUnits(const CategoryNode& category, const std::string& text,
                 std::vector<SearchHit>& hits, MessageSink* messages) {
    // One static empty name is shared by every unit hit instead of a new empty string for each
    // call.
    static const std::string kNone;
    for (const auto& unit : category.units) {
        if (Contains(unit->name, text)) {
            // The hit records the names the node itself stores, not the name of the category being
            // walked.
            AppendHit(hits, unit->categoryName, unit->name, kNone, SearchHitLevel::kUnit, messages);
        }
        // Variants are tested even when their unit did not match, so a variant can be a hit
        // without its unit.
        for (const auto& variant : unit->variants) {
            if (!Contains(variant->name, text)) continue;
            AppendHit(hits, variant->categoryName, variant->unitName, variant->name,
                      SearchHitLevel::kVariant, messages);
        }
    }
}

// The name a hit was found by.
const std::string& OwnName(const SearchHit& hit) {
    // NarrowSearchHits keeps a hit only when this name contains the new text. A unit hit is judged
    // by its unit name, a variant hit by its variant name, and a category hit by its category
    // name.
    switch (hit.level) {
        case SearchHitLevel::kUnit:
            return hit.unitName;
        case SearchHitLevel::kVariant:
            return hit.variantName;
        case SearchHitLevel::kCategory:
            break;
    }
    return hit.categoryName;
}

}  // namespace

std::vector<SearchHit> SearchDatabase(const UnitDatabase& db, const std::string& text,
                                      MessageSink* messages) {
    std::vector<SearchHit> hits;
    SearchDatabase(db, text, messages, hits);
    return hits;
}

void SearchDatabase(const UnitDatabase& db, const std::string& text, MessageSink* messages,
                    std::vector<SearchHit>& hits) {
    static const std::string kNone;
    // clear() keeps the vector's capacity for the next search.
    hits.clear();
    for (const auto& category : db.categories) {
        // A category's own hit comes before the hits of its units, which keeps the walk order.
        if (Contains(category->name, text)) {
            AppendHit(hits, category->name, kNone, kNone, SearchHitLevel::kCategory, messages);
        }
        SearchUnits(*category, text, hits, messages);
    }
}

std::vector<SearchHit> SearchCategory(const CategoryNode& category, const std::string& text,
                                      MessageSink* messages) {
    std::vector<SearchHit> hits;
    SearchCategory(category, text, messages, hits);
    return hits;
}

void SearchCategory(const CategoryNode& category, const std::string& text, MessageSink* messages,
                    std::vector<SearchHit>& hits) {
    hits.clear();
    SearchUnits(category, text, hits, messages);
}

void NarrowSearchHits(const std::string& text, std::vector<SearchHit>& hits) {
    // If the new text contains the old one, every name containing the new text also contains the
    // old, so the new search's hits are already in hits. erase_if keeps the survivors in order.
    std::erase_if(hits, [&text](const SearchHit& hit) { return !Contains(OwnName(hit), text); });
}

std::string FormatSearchHit(const SearchHit& hit) {
    std::string line;
    AppendSearchHit(hit, line);
    return line;
}

void AppendSearchHit(const SearchHit& hit, std::string& line) {
    constexpr const char* kArrow = " -> ";
    if (hit.categoryName.empty()) return;
    line += hit.categoryName;
    // Example: category "Length", unit "metre", no variant gives "Length -> metre" and stops here.
    if (hit.unitName.empty() && hit.variantName.empty()) return;
    line += kArrow;
    line += hit.unitName;
    if (hit.variantName.empty()) return;
    line += kArrow;
    line += hit.variantName;
}

SearchChoice ChooseSearchHit(const UnitDatabase& db, const SearchHit& hit) {
    SearchChoice choice;
    const CategoryNode* category = nullptr;
    for (const auto& node : db.categories) {
        // The first category with the exact name wins, and the unit and variant loops below work
        // the same way.
        if (node->name == hit.categoryName) {
            category = node.get();
            break;
        }
    }
    // The lookup stops at the first level whose name matches no node, so that id and those below
    // it stay -1.
    if (!category) return choice;
    choice.category = category->id;

    const UnitNode* unit = nullptr;
    for (const auto& node : category->units) {
        if (node->name == hit.unitName) {
            unit = node.get();
            break;
        }
    }
    if (!unit) return choice;
    choice.unit = unit->id;

    for (const auto& node : unit->variants) {
        if (node->name == hit.variantName) {
            choice.variant = node->id;
            break;
        }
    }
    return choice;
}

}  // namespace quillon
