/*
 * Finds the node that carries a unit's component category names, finds the unit's last flagged
 * default variant, and resolves a category by name through the database's lookups.
 */
#include "store/component_names.h"

#include "store/default_node.h"

namespace quillon {

ComponentNames ComponentNamesOf(const UnitNode* unit, const VariantNode* variant) {
    if (!unit) return {};
    if (unit->variants.empty()) return {&unit->firstCategoryName, &unit->secondCategoryName};
    if (!variant) return {};
    return {&variant->firstCategoryName, &variant->secondCategoryName};
}

const VariantNode* LastDefaultVariant(const UnitNode& unit) {
    const int32_t flagged = LastDefaultPosition(unit.variants);
    // A negative position means no variant is flagged.
    return flagged >= 0 ? unit.variants[static_cast<std::size_t>(flagged)].get() : nullptr;
}

CategoryNode* CategoryNamed(const UnitDatabase& db, const std::string& name) {
    // The name becomes an id first, and FindCategory then looks that id up.
    return FindCategory(db, FindCategoryIdByName(db, name));
}

}  // namespace quillon
