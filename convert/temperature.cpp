#include "convert/temperature.h"

#include <array>
#include <limits>
#include <utility>

#include "convert/walk.h"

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

constexpr double K0 = kKelvinOffset;

// Each formula is evaluated left to right exactly as written, so results keep
// the rounding of every intermediate step (Fahrenheit to Rankine goes through
// the Celsius and kelvin offsets, for instance).
double FromCelsius(TemperatureScale to, double x) {
    switch (to) {
        case TemperatureScale::Fahrenheit:
            return x * 9.0 / 5.0 + 32.0;
        case TemperatureScale::Kelvin:
            return x + K0;
        case TemperatureScale::Rankine:
            return (x + K0) * 9.0 / 5.0;
        case TemperatureScale::Reaumur:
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
    return x;
}

std::optional<ScaleReading> ReadingOnScale(const CategoryIndex& index, UnitChoice choice,
                                           double start) {
    const CategoryNode& category = index.category();
    const UnitNode* unit = choice.unit;
    if (!unit) return std::nullopt;
    const bool startHasVariants = !unit->variants.empty();
    const VariantNode* variant = startHasVariants ? choice.variant : nullptr;
    int32_t unitPosition = index.PositionOf(*unit);
    int32_t variantPosition = variant ? CategoryIndex::PositionOf(*unit, *variant) : -1;

    double value = start;
    if (!startHasVariants) {
        value *= unit->factor;
    } else if (variant) {
        value *= variant->factor;
    }

    // Marks the states (a unit, and its variant in hand) passed: coming back to
    // one means going round for ever without meeting a scale.
    index.StartWalk();
    const auto firstVisit = [&] {
        if (unitPosition < 0) return true;
        if (!unit->variants.empty() && variantPosition < 0) return true;
        return index.Visit(index.StateNumber(unitPosition, variantPosition));
    };
    firstVisit();
    for (int64_t steps = 1; steps <= kWalkStepLimit; ++steps) {
        const std::string* refUnitName = &unit->refUnitName;
        const std::string* refVariantName = &unit->refVariantName;
        if (!unit->variants.empty()) {
            if (!variant) return std::nullopt;
            refUnitName = &variant->refUnitName;
            refVariantName = &variant->refVariantName;
        }
        const auto matches = index.UnitsNamed(*refUnitName);
        if (matches.empty()) return std::nullopt;

        // Units of one name are all scales or none: the name decides.
        if (const auto scale = TemperatureScaleOf(*refUnitName)) {
            // The last of them, as a walk goes on from the last one applied.
            const UnitNode& target = *category.units[matches.back()];
            const VariantNode* named = nullptr;
            if (!target.variants.empty() && !refVariantName->empty()) {
                const auto variants = index.VariantsNamed(matches.back(), *refVariantName);
                if (!variants.empty()) named = target.variants[variants.back()].get();
            }
            return ScaleReading{*scale, {&target, named}, value};
        }

        int32_t variantOfLast = -1;
        for (const int32_t position : matches) {
            const UnitNode& target = *category.units[position];
            unit = &target;
            unitPosition = position;
            variantOfLast = -1;
            if (!target.variants.empty() && !refVariantName->empty()) {
                for (const int32_t variantPos : index.VariantsNamed(position, *refVariantName)) {
                    variantOfLast = variantPos;
                    value *= target.variants[variantPos]->factor;
                }
            } else {
                value *= target.factor;
            }
        }
        if (!unit->variants.empty()) {
            if (variantOfLast < 0) return std::nullopt;
            variant = unit->variants[variantOfLast].get();
            variantPosition = variantOfLast;
        } else {
            variant = nullptr;
            variantPosition = -1;
        }
        if (!firstVisit()) return std::nullopt;
    }
    return std::nullopt;
}

double ConvertTemperature(ConversionContext& context, const CategoryNode& category,
                          UnitChoice output) {
    ConversionFields& fields = context.fields();
    const UnitChoice input = FindChoice(&category, fields.input);

    // A missing unit is taken as one of no scale rather than dereferenced.
    if (!input.unit || !output.unit) {
        return context.ResolveToDefault(&category, input, fields.inputValue);
    }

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
        x = context.ResolveToDefault(&category, reading->scaleUnit, reading->value);
    }

    if (const auto to = TemperatureScaleOf(output.unit->name)) {
        return ConvertTemperatureScale(from, *to, x);
    }
    const auto reading = ReadingOnScale(context.IndexOf(category), output, 1.0);
    if (!reading) return noScale();
    return ConvertTemperatureScale(from, reading->scale, x) / reading->value;
}
