#pragma once
// Temperatures: five scales recognised by the exact names of their units and
// converted by fixed formulas, since their zero points differ.

#include <optional>
#include <string>

#include "convert/conversion_context.h"

enum class TemperatureScale { Celsius, Fahrenheit, Kelvin, Rankine, Reaumur };

// The kelvin offset of 0 degrees Celsius: 273.15 as a float, widened. Results
// carry this rounding (0 Celsius is 273.1499938964844 kelvin).
inline constexpr double kKelvinOffset = static_cast<double>(273.15f);

// The name of the one category converted by these formulas, compared exactly.
inline constexpr const char* kTemperatureCategoryName = "Temperature";

// The scale whose unit bears exactly this name (Windows-1252 bytes), if any.
std::optional<TemperatureScale> TemperatureScaleOf(const std::string& unitName);

// x on scale from expressed on scale to; x itself for the same scale.
double ConvertTemperatureScale(TemperatureScale from, TemperatureScale to, double x);

// The selected input value, through the selected input unit's own relations,
// converted to outputUnit by the formula of the two scales; the input unit is
// always the window's selection. Units that are not one of the five scales,
// and a missing unit, give the resolved input value unchanged.
double ConvertTemperature(ConversionContext& context, const CategoryNode& category,
                          const UnitNode* outputUnit);
