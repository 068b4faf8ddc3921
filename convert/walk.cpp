#include "convert/walk.h"

#include <string>

namespace quillon {

namespace {

bool HasVariants(const UnitNode& unit) {
    return !unit.variants.empty();
}

// Everything the next steps depend on: the current unit and, when that unit
// has variants, the variant in hand. The value and the reached flag never
// steer the walk (reached is 0 at the start of every step the walk takes), so
// a walk that comes back to a state goes round the same states for ever.
struct WalkState {
    const UnitNode* unit = nullptr;
    const VariantNode* variant = nullptr;
    int32_t unitPosition = -1;
    int32_t variantPosition = -1;
};

// True the first time the walk is in this state, false when it has been there.
// A start variant that is not one of its unit's variants cannot come back
// (later variants are always found among the unit's own), so it is not marked.
bool FirstVisit(const CategoryIndex& index, const WalkState& state) {
    if (state.unitPosition < 0) return true;
    if (HasVariants(*state.unit) && state.variantPosition < 0) return true;
    return index.Visit(index.StateNumber(state.unitPosition, state.variantPosition));
}

}  // namespace

WalkResult WalkToDefault(const CategoryIndex& index, const UnitNode* unit,
                         const VariantNode* variant, double start, WalkRule rule,
                         int64_t stepLimit) {
    return WalkRelations(index, unit, variant, start, rule, WalkEnd{}, stepLimit);
}

WalkResult WalkRelations(const CategoryIndex& index, const UnitNode* unit,
                         const VariantNode* variant, double start, WalkRule rule,
                         const WalkEnd& end, int64_t stepLimit) {
    const CategoryNode& category = index.category();
    WalkState state;
    state.unit = unit;
    if (unit) {
        state.unitPosition = index.PositionOf(*unit);
        if (HasVariants(*unit) && variant) {
            state.variant = variant;
            state.variantPosition = CategoryIndex::PositionOf(*unit, *variant);
        }
    }

    double value = start;
    if (state.unit) {
        if (!HasVariants(*state.unit)) {
            value *= state.unit->factor;
        } else if (state.variant) {
            value *= state.variant->factor;
        }
    }

    index.StartWalk();
    FirstVisit(index, state);
    int32_t reached = 0;
    for (int64_t steps = 1;; ++steps) {
        if (steps > stepLimit) return {false, 0.0, stepLimit};
        if (!state.unit) return {true, value, steps};

        const std::string* refUnitName = nullptr;
        const std::string* refVariantName = nullptr;
        if (!HasVariants(*state.unit)) {
            refUnitName = &state.unit->refUnitName;
            refVariantName = &state.unit->refVariantName;
        } else if (state.variant) {
            refUnitName = &state.variant->refUnitName;
            refVariantName = &state.variant->refVariantName;
        } else {
            return {false, 0.0, steps};  // nothing to follow, now or in any later step
        }

        // Every unit of that name is applied in list order; the last one becomes
        // the current unit.
        const auto matches = index.UnitsNamed(*refUnitName);
        if (matches.empty()) return {false, 0.0, steps};  // nothing would ever change
        if (end.beforeName && end.beforeName(*refUnitName)) {
            return {true, value, steps, matches.back(), refVariantName};
        }
        int32_t variantOfLast = -1;
        for (const int32_t position : matches) {
            const UnitNode& target = *category.units[position];
            state.unit = &target;
            state.unitPosition = position;
            variantOfLast = -1;
            const bool intoVariants =
                HasVariants(target) && (rule == WalkRule::Component || !refVariantName->empty());
            if (intoVariants) {
                for (const int32_t variantPosition :
                     index.VariantsNamed(position, *refVariantName)) {
                    const VariantNode& matched = *target.variants[variantPosition];
                    reached = target.isDefault;
                    variantOfLast = variantPosition;
                    value *= matched.factor;
                    if (reached) reached = matched.isDefault;
                }
            } else {
                value *= target.factor;
                reached = target.isDefault;
            }
        }
        if (reached && end.atDefault) return {true, value, steps};

        // A unit with variants goes on from the variant matched with it; when
        // none was, nothing can be followed any more.
        if (HasVariants(*state.unit)) {
            if (variantOfLast < 0) return {false, 0.0, steps};
            state.variant = state.unit->variants[variantOfLast].get();
            state.variantPosition = variantOfLast;
        } else {
            state.variant = nullptr;
            state.variantPosition = -1;
        }
        if (!FirstVisit(index, state)) return {false, 0.0, steps};
    }
}

}  // namespace quillon
