#pragma once
// Temperatures: five scales recognised by the exact names of their units and
// converted by fixed formulas, since their zero points differ.

#include <optional>
#include <string>

#include "convert/conversion_context.h"

namespace quillon {

enum class TemperatureScale { Celsius, Fahrenheit, Kelvin, Rankine, Reaumur };

// The kelvin reading of 0 degrees Celsius: the double nearest 273.15, so that
// 0 Celsius shows as 273.15 kelvin and 32 Fahrenheit as 491.67 Rankine.
inline constexpr double kKelvinOffset = 273.15;

// The name of the one category converted by these formulas, compared exactly.
inline constexpr const char* kTemperatureCategoryName = "Temperature";

// The scale whose unit bears exactly this name (Windows-1252 bytes), if any.
std::optional<TemperatureScale> TemperatureScaleOf(const std::string& unitName);

// x on scale from expressed on scale to; x itself for the same scale.
double ConvertTemperatureScale(TemperatureScale from, TemperatureScale to, double x);

// Where the "Equal to" chain of a unit that is not itself one of the scales
// first arrives at one: that scale's unit (and the variant the chain names
// there), and the start value times the factors met before it.
struct ScaleReading {
    TemperatureScale scale = TemperatureScale::Celsius;
    UnitChoice scaleUnit;
    double value = 0.0;
};

// Follows the relations from choice as a walk to the default unit does (every
// unit of a referenced name applied, the last one followed on), but ends on
// arriving at a unit named as one of the scales, before its factor. Nothing
// when the chain never gets to one (a missing name, a cycle, a unit with
// variants and none in hand).
std::optional<ScaleReading> ReadingOnScale(const CategoryIndex& index, UnitChoice choice,
                                           double start);

// The selected input value converted to output by the formula of their two
// scales; the input unit is always the window's selection. The five scales
// take the input through the input unit's own relations and ignore the output
// unit's. Any other unit converts through the first scale its chain reaches,
// its value being that scale's reading scaled by the factors on the way; when
// the chain reaches none, the failed walk is reported and the result is NaN
// (no number). A missing unit gives the resolved input value unchanged.
double ConvertTemperature(ConversionContext& context, const CategoryNode& category,
                          UnitChoice output);

}  // namespace quillon
