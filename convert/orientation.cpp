/*
 * Finds which way round a compound category's rate runs: the first unit with isPlain zero, or its
 * last default-flagged variant, names two component categories, which are looked up by name in the
 * store. OrderAgainst then compares a combined unit's named categories with that orientation,
 * giving Same, Reciprocal or Neither. A failed lookup stops early: status names the stage reached,
 * and the pointers found up to then stay set.
 */
#include "convert/orientation.h"

#include "store/component_names.h"

namespace quillon {

namespace {

const UnitNode* FirstCombinedUnit(const CategoryNode& category) {
    for (const auto& unit : category.units) {
        if (unit->isPlain == 0) return unit.get();
    }
    return nullptr;
}

// Compares by name, not by address; a null on either side never matches, so a category no name
// finds gives Neither.
bool SameName(const CategoryNode* a, const CategoryNode* b) {
    return a && b && a->name == b->name;
}

}  // namespace

CompoundOrientation FindOrientation(const UnitDatabase& db, const CategoryNode& category) {
    CompoundOrientation orientation;
    orientation.unit = FirstCombinedUnit(category);
    if (!orientation.unit) return orientation;

    // The info line takes the last variant flagged as default; so does this.
    if (!orientation.unit->variants.empty()) {
        orientation.variant = LastDefaultVariant(*orientation.unit);
        if (!orientation.variant) {
            orientation.status = OrientationStatus::NoDefaultVariant;
            return orientation;
        }
    }
    const ComponentNames names = ComponentNamesOf(orientation.unit, orientation.variant);
    const CategoryNode* first = CategoryNamed(db, *names.first);
    const CategoryNode* second = CategoryNamed(db, *names.second);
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
    // With the orientation length per time, a unit naming time then length matches here and
    // converts through the reciprocal.
    if (SameName(first, orientation.second) && SameName(second, orientation.first)) {
        return RateOrder::Reciprocal;
    }
    return RateOrder::Neither;
}

}  // namespace quillon
