#pragma once
// Values that are not numbers: a damaged or hand-made database file can hold
// factors that are NaN or infinite, and no result computed through them is one
// the program can show.

#include "convert/conversion.h"
#include "store/unit_database.h"

inline constexpr const char* kValueNotANumberMessage =
    "The value of a unit in this conversion is not a number. Please redefine unit value.";

// True when converting between the fields' selections in a category that
// converts by factors meets, on the way of either side to the default unit, a
// unit or variant whose factor is not a finite number. Temperatures (which
// convert by formulas) and compound categories give false.
bool SimpleConversionMeetsNonFiniteValue(const UnitDatabase& db, const ConversionFields& fields);
