#pragma once
// The walk along "Equal to" relations from a unit (and variant) to its
// category's default unit, multiplying the factors met on the way.

#include <cstdint>
#include <string>

#include "convert/category_index.h"
#include "store/unit_database.h"

namespace quillon {

// A walk that has not reached the default after this many steps gives up.
inline constexpr int64_t kWalkStepLimit = 100000;

enum class WalkRule {
    // A reference to a unit with variants goes into its variants only when it
    // names one; with an empty variant name the unit's own factor applies.
    Factor,
    // Component rows of a compound conversion: a referenced unit with variants
    // is always searched for the variant name, even an empty one.
    Component,
};

struct WalkResult {
    // False when the walk would run into the step limit: the relations from the
    // start never end at the default unit (missing name, cycle, no variant).
    bool completed = false;
    // start times every factor met, in order; meaningful only when completed.
    double value = 0.0;
    // Steps taken until the outcome was known (a failure is usually known long
    // before the limit).
    int64_t steps = 0;
    // For a walk that ended before a name (see WalkEnd): the position of the
    // last unit of that name, and the variant name the reference gave with it.
    int32_t stopUnitPosition = -1;
    const std::string* stopVariantName = nullptr;
};

// Where a walk ends when it completes.
struct WalkEnd {
    // On arriving at the category's default unit (and its default variant).
    bool atDefault = true;
    // Before a step that would follow a reference to a unit of a name for
    // which this is true, before any of that step's factors (null: never).
    bool (*beforeName)(const std::string& unitName) = nullptr;
};

// Walks from unit (and variant, which is used only when unit has variants) in
// index.category(). A null unit completes at once with start. The outcome is
// exactly that of following the relations step by step up to stepLimit steps;
// a walk that comes back to a state it was in (a unit, and its variant in hand)
// is known to fail there, without running up to the limit.
WalkResult WalkToDefault(const CategoryIndex& index, const UnitNode* unit,
                         const VariantNode* variant, double start, WalkRule rule,
                         int64_t stepLimit = kWalkStepLimit);

// The same walk, ending where end says. A walk that never gets there fails
// as a walk to the default does.
WalkResult WalkRelations(const CategoryIndex& index, const UnitNode* unit,
                         const VariantNode* variant, double start, WalkRule rule,
                         const WalkEnd& end, int64_t stepLimit = kWalkStepLimit);

}  // namespace quillon
