#pragma once
// Compound categories: rates of a first category per a second one (a length
// per a time), converted through the component rows under each side. Always
// the window's current selections, values and amounts, in both modes.

#include <string>

#include "convert/conversion_context.h"

namespace quillon {

enum class ConversionSide { Input, Output };
enum class ComponentRow { First, Second };

struct ComponentCategoryPair {
    const CategoryNode* first = nullptr;
    const CategoryNode* second = nullptr;
};

// The component categories named by the side's selected combined unit (or by
// its selected variant, when it has variants). None for both when there is no
// category, no unit or variant, or a plain unit.
ComponentCategoryPair ComponentCategories(const UnitDatabase& db, const ConversionFields& fields,
                                          ConversionSide side);

// The component category of one row: found through the row's name (first or
// second) on the side's selected combined unit, or on its selected variant
// when it has variants, as ComponentFactor finds it (no plain-unit test).
// Null when there is no category, unit, variant or category of that name.
const CategoryNode* ComponentCategory(const UnitDatabase& db, const ConversionFields& fields,
                                      ConversionSide side, ComponentRow row);

// The unit and variant selected in the row's selectors, in its component
// category; the unit the row converts from.
UnitChoice ComponentChoice(const UnitDatabase& db, const ConversionFields& fields,
                           ConversionSide side, ComponentRow row);

// A side's combined unit as its component rows read: value, the first row's
// unit (its prefix or derivation when one is chosen), " per ", amount and the
// second row's unit, as in "30 mile (mi) per 1 US gallon (gal US)". Empty when
// the side has no combined unit with a unit in each row.
std::string RateText(const UnitDatabase& db, const ConversionFields& fields, ConversionSide side,
                     const std::string& value, const std::string& amount);

// The row's start value (input value, input amount, 1.0 or output amount)
// times the factors from the row's selected unit and variant to the default of
// its component category. 1.0 without a component unit; the start value
// unchanged for a unit with variants but none selected.
double ComponentFactor(ConversionContext& context, ConversionSide side, ComponentRow row);

// The compound conversion of the window's selections. explicitMode only
// decides whether the result is stored in the output value and written.
// Against a plain unit, a combined unit the other way round from the
// category's orientation converts through the reciprocal. A conversion with no
// answer (units that do not fit, a division by 0) says so once, writes the
// fields with the output value as it was and returns 1.0.
double ConvertCompound(ConversionContext& context, bool explicitMode);

}  // namespace quillon
