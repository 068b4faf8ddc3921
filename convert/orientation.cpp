#include "convert/orientation.h"

namespace {

const UnitNode* FirstCombinedUnit(const CategoryNode& category) {
    for (const auto& unit : category.units) {
        if (unit->isPlain == 0) return unit.get();
    }
    return nullptr;
}

// The info line takes the last variant flagged as default; so does this.
const VariantNode* LastDefaultVariant(const UnitNode& unit) {
    const VariantNode* found = nullptr;
    for (const auto& variant : unit.variants) {
        if (variant->isDefault) found = variant.get();
    }
    return found;
}

const CategoryNode* CategoryNamed(const UnitDatabase& db, const std::string& name) {
    return FindCategory(db, FindCategoryIdByName(db, name));
}

bool SameName(const CategoryNode* a, const CategoryNode* b) {
    return a && b && a->name == b->name;
}

}  // namespace

CompoundOrientation FindOrientation(const UnitDatabase& db, const CategoryNode& category) {
    CompoundOrientation orientation;
    orientation.unit = FirstCombinedUnit(category);
    if (!orientation.unit) return orientation;

    const std::string* firstName = &orientation.unit->firstCategoryName;
    const std::string* secondName = &orientation.unit->secondCategoryName;
    if (!orientation.unit->variants.empty()) {
        orientation.variant = LastDefaultVariant(*orientation.unit);
        if (!orientation.variant) {
            orientation.status = OrientationStatus::NoDefaultVariant;
            return orientation;
        }
        firstName = &orientation.variant->firstCategoryName;
        secondName = &orientation.variant->secondCategoryName;
    }
    const CategoryNode* first = CategoryNamed(db, *firstName);
    const CategoryNode* second = CategoryNamed(db, *secondName);
    if (!first || !second) {
        orientation.status = OrientationStatus::MissingCategory;
        return orientation;
    }
    orientation.status = OrientationStatus::Established;
    orientation.first = first;
    orientation.second = second;
    return orientation;
}

RateOrder OrderAgainst(const CompoundOrientation& orientation, const CategoryNode* first,
                       const CategoryNode* second) {
    if (orientation.status != OrientationStatus::Established) return RateOrder::Neither;
    if (SameName(first, orientation.first) && SameName(second, orientation.second)) {
        return RateOrder::Same;
    }
    if (SameName(first, orientation.second) && SameName(second, orientation.first)) {
        return RateOrder::Reciprocal;
    }
    return RateOrder::Neither;
}
