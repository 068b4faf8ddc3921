#include "convert/non_finite_values.h"

#include <cmath>

#include "convert/conversion_context.h"
#include "convert/temperature.h"
#include "convert/walk.h"

namespace quillon {

bool ConvertsByFactors(const CategoryNode& category) {
    return category.isBasic != 0 && category.name != kTemperatureCategoryName;
}

// Walks from choice with a start of 1: the product of the factors met is not
// finite exactly when one of them is not (or the product overflows).
bool WalkMeetsNonFiniteValue(const CategoryIndex& index, const UnitChoice& choice) {
    const WalkResult walk =
        WalkToDefault(index, choice.unit, choice.variant, 1.0, WalkRule::Factor);
    return walk.completed && !std::isfinite(walk.value);
}

bool SimpleConversionMeetsNonFiniteValue(const UnitDatabase& db, const ConversionFields& fields) {
    const CategoryNode* category = FindCategory(db, fields.category);
    if (!category || !ConvertsByFactors(*category)) return false;
    const CategoryIndex index(*category);
    return WalkMeetsNonFiniteValue(index, FindChoice(category, fields.input)) ||
           WalkMeetsNonFiniteValue(index, FindChoice(category, fields.output));
}

bool ResultIsANumber(const UnitDatabase& db, const ConversionFields& fields, double result) {
    return std::isfinite(result) && !SimpleConversionMeetsNonFiniteValue(db, fields);
}

}  // namespace quillon
