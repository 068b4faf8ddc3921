#pragma once
// Values that are not numbers: a damaged or hand-made database file can hold
// factors that are NaN or infinite, and no result computed through them is one
// the program can show.

#include "convert/category_index.h"
#include "convert/conversion.h"
#include "store/unit_database.h"

namespace quillon {

inline constexpr const char* kValueNotANumberMessage =
    "The value of a unit in this conversion is not a number. Please redefine unit value.";

// True when converting between the fields' selections in a category that
// converts by factors meets, on the way of either side to the default unit, a
// unit or variant whose factor is not a finite number. Temperatures (which
// convert by formulas) and compound categories give false.
bool SimpleConversionMeetsNonFiniteValue(const UnitDatabase& db, const ConversionFields& fields);

// True when the category's units convert by their factors: a simple category
// other than the temperatures.
bool ConvertsByFactors(const CategoryNode& category);

// True when the walk from choice to the default unit of index's category
// multiplies a factor that is not a finite number (or overflows). A walk that
// does not get there gives false: it fails with a message of its own.
bool WalkMeetsNonFiniteValue(const CategoryIndex& index, const UnitChoice& choice);

// True when result, the output of converting between the fields' selections,
// is a number the program can show: finite, and not reached through a factor
// that is not a number (an infinite factor on the way can give a finite 0).
bool ResultIsANumber(const UnitDatabase& db, const ConversionFields& fields, double result);

}  // namespace quillon
