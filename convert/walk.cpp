#include "convert/walk.h"

#include <string>

namespace {

// Everything the next steps depend on: the current unit and, when that unit
// has variants, the variant in hand. The value and the reached flag never
// steer the walk (reached is 0 at the start of every step the walk takes).
struct WalkState {
    const UnitNode* unit = nullptr;
    const VariantNode* variant = nullptr;

    bool operator==(const WalkState&) const = default;
};

bool HasVariants(const UnitNode& unit) {
    return !unit.variants.empty();
}

// Detects a repeated state with constant memory (Brent's method): the current
// state is compared with one saved at step counts that double, so a cycle is
// seen within a small multiple of the steps it takes to enter and go round it.
class RepeatDetector {
   public:
    explicit RepeatDetector(WalkState start) : saved_(start) {}

    bool Repeats(WalkState now) {
        if (now == saved_) return true;
        if (++sinceSaved_ == period_) {
            saved_ = now;
            period_ *= 2;
            sinceSaved_ = 0;
        }
        return false;
    }

   private:
    WalkState saved_;
    int64_t period_ = 1;
    int64_t sinceSaved_ = 0;
};

}  // namespace

WalkResult WalkToDefault(const CategoryIndex& index, const UnitNode* unit,
                         const VariantNode* variant, double start, WalkRule rule,
                         int64_t stepLimit) {
    const CategoryNode& category = index.category();
    WalkState state{unit, unit && HasVariants(*unit) ? variant : nullptr};

    double value = start;
    if (state.unit) {
        if (!HasVariants(*state.unit)) {
            value *= state.unit->factor;
        } else if (state.variant) {
            value *= state.variant->factor;
        }
    }

    RepeatDetector detector(state);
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
        const VariantNode* variantOfLast = nullptr;
        for (const int32_t position : matches) {
            const UnitNode& target = *category.units[position];
            state.unit = &target;
            variantOfLast = nullptr;
            const bool intoVariants =
                HasVariants(target) && (rule == WalkRule::Component || !refVariantName->empty());
            if (intoVariants) {
                for (const int32_t variantPosition :
                     index.VariantsNamed(position, *refVariantName)) {
                    const VariantNode& matched = *target.variants[variantPosition];
                    reached = target.isDefault;
                    variantOfLast = &matched;
                    value *= matched.factor;
                    if (reached) reached = matched.isDefault;
                }
            } else {
                value *= target.factor;
                reached = target.isDefault;
            }
        }
        if (reached) return {true, value, steps};

        // A unit with variants goes on from the variant matched with it; when
        // none was, nothing can be followed any more.
        if (HasVariants(*state.unit)) {
            if (!variantOfLast) return {false, 0.0, steps};
            state.variant = variantOfLast;
        } else {
            state.variant = nullptr;
        }
        if (detector.Repeats(state)) return {false, 0.0, steps};
    }
}
