#include "convert/non_finite_values.h"

#include <cmath>

#include "convert/category_index.h"
#include "convert/conversion_context.h"
#include "convert/temperature.h"
#include "convert/walk.h"

namespace {

// Walks from choice with a start of 1: the product of the factors met is not
// finite exactly when one of them is not (or the product overflows).
bool MeetsNonFinite(const CategoryIndex& index, const UnitChoice& choice) {
    const WalkResult walk =
        WalkToDefault(index, choice.unit, choice.variant, 1.0, WalkRule::Factor);
    return walk.completed && !std::isfinite(walk.value);
}

}  // namespace

bool SimpleConversionMeetsNonFiniteValue(const UnitDatabase& db, const ConversionFields& fields) {
    const CategoryNode* category = FindCategory(db, fields.category);
    if (!category || category->isBasic == 0 || category->name == kTemperatureCategoryName) {
        return false;
    }
    const CategoryIndex index(*category);
    return MeetsNonFinite(index, FindChoice(category, fields.input)) ||
           MeetsNonFinite(index, FindChoice(category, fields.output));
}
