/*
 * Converts between five named temperature scales by fixed formulas rather than by factors.
 * TemperatureScaleOf recognises a scale by the unit's exact name, and ConvertTemperatureScale
 * dispatches on the source scale to one of the From* functions. ReadingOnScale walks a unit's
 * relations until it reaches a unit whose name is a scale, and gives that scale and the value
 * carried there. ConvertTemperature puts the input on a scale this way, applies the formula, then
 * divides by the output unit's reading of 1 when the output is not a scale itself.
 */
#include "convert/temperature.h"

#include <array>
#include <limits>
#include <utility>

#include "convert/walk.h"

namespace quillon {

namespace {

// Byte for byte in Windows-1252: 0xB0 is the degree sign, 0xE9 is e acute.
// (The strings are split so that a hex escape does not swallow the next letter.)
constexpr std::array<std::pair<const char*, TemperatureScale>, 5> kScaleNames{{
    {"Celsius(\xB0"
     "C)",
     TemperatureScale::Celsius},
    {"Fahrenheit (\xB0"
     "F)",
     TemperatureScale::Fahrenheit},
    {"kelvin (K)", TemperatureScale::Kelvin},
    {"Rankine (\xB0"
     "R)",
     TemperatureScale::Rankine},
    {"R\xE9"
     "aumur (\xB0"
     "r)",
     TemperatureScale::Reaumur},
}};

// Short alias so the formulas below stay readable.
constexpr double K0 = kKelvinOffset;

// Each formula is evaluated left to right exactly as written, so results keep
// the rounding of every intermediate step (Fahrenheit to Rankine goes through
// the Celsius and kelvin offsets, for instance).
double FromCelsius(TemperatureScale to, double x) {
    switch (to) {
        case TemperatureScale::Fahrenheit:
            // Example: 100 gives 100 * 9 / 5 + 32 = 212.
            return x * 9.0 / 5.0 + 32.0;
        case TemperatureScale::Kelvin:
            return x + K0;
        case TemperatureScale::Rankine:
            return (x + K0) * 9.0 / 5.0;
        case TemperatureScale::Reaumur:
            // Example: 100 gives 100 / 1.25 = 80.
            return x / 1.25;
        case TemperatureScale::Celsius:
            break;
    }
    return x;
}

double FromFahrenheit(TemperatureScale to, double x) {
    switch (to) {
        case TemperatureScale::Celsius:
            return (x - 32.0) * 5.0 / 9.0;
        case TemperatureScale::Kelvin:
            return (x - 32.0) * 5.0 / 9.0 + K0;
        case TemperatureScale::Rankine:
            // The conversion goes via Celsius and kelvin rather than by a single offset, so it
            // keeps the rounding of each step.
            return ((x - 32.0) * 5.0 / 9.0 + K0) * 9.0 / 5.0;
        case TemperatureScale::Reaumur:
            return (x - 32.0) * 5.0 / 9.0 / 1.25;
        case TemperatureScale::Fahrenheit:
            break;
    }
    return x;
}

double FromKelvin(TemperatureScale to, double x) {
    switch (to) {
        case TemperatureScale::Celsius:
            return x - K0;
        case TemperatureScale::Fahrenheit:
            return (x - K0) * 9.0 / 5.0 + 32.0;
        case TemperatureScale::Rankine:
            return x * 9.0 / 5.0;
        case TemperatureScale::Reaumur:
            return (x - K0) / 1.25;
        case TemperatureScale::Kelvin:
            break;
    }
    return x;
}

double FromRankine(TemperatureScale to, double x) {
    switch (to) {
        case TemperatureScale::Celsius:
            return x * 5.0 / 9.0 - K0;
        case TemperatureScale::Fahrenheit:
            return (x * 5.0 / 9.0 - K0) * 9.0 / 5.0 + 32.0;
        case TemperatureScale::Kelvin:
            return x * 5.0 / 9.0;
        case TemperatureScale::Reaumur:
            return (x * 5.0 / 9.0 - K0) / 1.25;
        case TemperatureScale::Rankine:
            break;
    }
    return x;
}

double FromReaumur(TemperatureScale to, double x) {
    switch (to) {
        case TemperatureScale::Celsius:
            return x * 1.25;
        case TemperatureScale::Fahrenheit:
            return x * 1.25 * 9.0 / 5.0 + 32.0;
        case TemperatureScale::Kelvin:
            return x * 1.25 + K0;
        case TemperatureScale::Rankine:
            return (x * 1.25 + K0) * 9.0 / 5.0;
        case TemperatureScale::Reaumur:
            break;
    }
    return x;
}

}  // namespace

// Exact byte comparison against the five table names. Any other name, including a near match,
// gives nullopt.
std::optional<TemperatureScale> TemperatureScaleOf(const std::string& unitName) {
    for (const auto& [name, scale] : kScaleNames) {
        if (unitName == name) return scale;
    }
    return std::nullopt;
}

double ConvertTemperatureScale(TemperatureScale from, TemperatureScale to, double x) {
    switch (from) {
        case TemperatureScale::Celsius:
            return FromCelsius(to, x);
        case TemperatureScale::Fahrenheit:
            return FromFahrenheit(to, x);
        case TemperatureScale::Kelvin:
            return FromKelvin(to, x);
        case TemperatureScale::Rankine:
            return FromRankine(to, x);
        case TemperatureScale::Reaumur:
            return FromReaumur(to, x);
    }
    // Reached only for a value outside the five scales, and then x passes through unchanged.
    return x;
}

std::optional<ScaleReading> ReadingOnScale(const CategoryIndex& index, UnitChoice choice,
                                           double start) {
    if (!choice.unit) return std::nullopt;
    WalkEnd end;
    // The walk must not end at the category's default. It ends at the first unit whose name is a
    // scale.
    end.atDefault = false;
    end.beforeName = [](const std::string& unitName) {
        return TemperatureScaleOf(unitName).has_value();
    };
    const WalkResult walk =
        WalkRelations(index, choice.unit, choice.variant, start, WalkRule::Factor, end);
    // An unfinished walk, or one that reached no unit, gives no reading. The caller then reports a
    // failed walk and returns NaN.
    if (!walk.completed || walk.stopUnitPosition < 0) return std::nullopt;

    // Units of one name are all scales or none: the name decides. The walk
    // stopped at the last of them, as it goes on from the last one applied.
    const UnitNode& target = *index.category().units[walk.stopUnitPosition];
    const VariantNode* named = nullptr;
    // The variant is found by the name where the walk stopped. Among variants of that name the
    // last is taken; with no variants or an empty name, the unit alone is used.
    if (!target.variants.empty() && !walk.stopVariantName->empty()) {
        const auto variants = index.VariantsNamed(walk.stopUnitPosition, *walk.stopVariantName);
        if (!variants.empty()) named = target.variants[variants.back()].get();
    }
    // The stop unit passed the scale-name test, so dereferencing its scale here finds a value.
    return ScaleReading{*TemperatureScaleOf(target.name), {&target, named}, walk.value};
}

double ConvertTemperature(ConversionContext& context, const CategoryNode& category,
                          UnitChoice output) {
    ConversionFields& fields = context.fields();
    const UnitChoice input = FindChoice(&category, fields.input);

    // A missing unit is taken as one of no scale rather than dereferenced.
    if (!input.unit || !output.unit) {
        // With no unit on either side, the value is only resolved to the default, as for a unit of
        // no scale.
        return context.ResolveToDefault(&category, input, fields.inputValue);
    }

    // Reports the failed walk, then yields NaN as the result.
    const auto noScale = [&context] {
        context.ReportFailedWalk();
        return std::numeric_limits<double>::quiet_NaN();
    };

    TemperatureScale from;
    double x;
    if (const auto scale = TemperatureScaleOf(input.unit->name)) {
        from = *scale;
        x = context.ResolveToDefault(&category, input, fields.inputValue);
    } else {
        const auto reading = ReadingOnScale(context.IndexOf(category), input, fields.inputValue);
        if (!reading) return noScale();
        // From here on it is that scale's reading, and converts as one.
        from = reading->scale;
        // A non-scale input is first carried to its scale unit, and that unit's value is then
        // resolved like a scale input's.
        x = context.ResolveToDefault(&category, reading->scaleUnit, reading->value);
    }

    if (const auto to = TemperatureScaleOf(output.unit->name)) {
        return ConvertTemperatureScale(from, *to, x);
    }
    // One output unit read on its scale gives the scale value of one output unit. Example: if one
    // unit reads 2 kelvin, a result of 10 kelvin becomes 5.
    const auto reading = ReadingOnScale(context.IndexOf(category), output, 1.0);
    if (!reading) return noScale();
    return ConvertTemperatureScale(from, reading->scale, x) / reading->value;
}

}  // namespace quillon
