#include "store/component_names.h"

ComponentNames ComponentNamesOf(const UnitNode* unit, const VariantNode* variant) {
    if (!unit) return {};
    if (unit->variants.empty()) return {&unit->firstCategoryName, &unit->secondCategoryName};
    if (!variant) return {};
    return {&variant->firstCategoryName, &variant->secondCategoryName};
}

const VariantNode* LastDefaultVariant(const UnitNode& unit) {
    const VariantNode* flagged = nullptr;
    for (const auto& variant : unit.variants) {
        if (variant->isDefault) flagged = variant.get();
    }
    return flagged;
}

CategoryNode* CategoryNamed(const UnitDatabase& db, const std::string& name) {
    return FindCategory(db, FindCategoryIdByName(db, name));
}
