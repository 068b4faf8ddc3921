#include "convert/temperature.h"

#include <array>
#include <utility>

namespace {

static_assert(kKelvinOffset == 273.1499938964844);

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

double ConvertTemperature(ConversionContext& context, const CategoryNode& category,
                          const UnitNode* outputUnit) {
    ConversionFields& fields = context.fields();
    const UnitChoice input = FindChoice(&category, fields.input);
    const double x = context.ResolveToDefault(&category, input, fields.inputValue);

    // A missing unit is taken as one of no scale rather than dereferenced.
    if (!input.unit || !outputUnit) return x;
    const auto from = TemperatureScaleOf(input.unit->name);
    const auto to = TemperatureScaleOf(outputUnit->name);
    if (!from || !to) return x;
    return ConvertTemperatureScale(*from, *to, x);
}
