#include "convert/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Widens a printf exponent ("e+06", "E-5") to at least three digits.
std::string WidenExponent(std::string text) {
    const auto e = text.find_first_of("eE");
    if (e == std::string::npos || e + 1 >= text.size()) return text;
    std::size_t digits = e + 1;
    if (text[digits] == '+' || text[digits] == '-') ++digits;
    const std::size_t count = text.size() - digits;
    if (count < 3) text.insert(digits, 3 - count, '0');
    return text;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsDecimalNumber(std::string_view s) {
    std::size_t i = 0;
    bool mantissaDigits = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        ++i;
        mantissaDigits = true;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            ++i;
            mantissaDigits = true;
        }
    }
    if (!mantissaDigits) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        bool exponentDigits = false;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            ++i;
            exponentDigits = true;
        }
        if (!exponentDigits) return false;
    }
    return i == s.size();
}

}  // namespace

std::string FormatDouble(const char* format, double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, format, value);
    if (n < 0) return std::string();
    if (static_cast<std::size_t>(n) >= sizeof buffer) {
        std::string big(static_cast<std::size_t>(n) + 1, '\0');
        std::snprintf(big.data(), big.size(), format, value);
        big.resize(static_cast<std::size_t>(n));
        return WidenExponent(std::move(big));
    }
    return WidenExponent(std::string(buffer, static_cast<std::size_t>(n)));
}

std::string FormatValue(double value) {
    return FormatDouble("%.15g", value);
}

std::string FormatResult(double value) {
    return FormatDouble("%G", value);
}

bool ParseValue(std::string_view text, double& value) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Digits only: "inf", "nan" and their other spellings are not numbers a
    // conversion can stand behind.
    if (!IsDecimalNumber(text)) return false;
    double parsed = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (result.ec == std::errc::result_out_of_range) {
        // Too small rounds to zero or a tiny value, as the platform's strtod
        // gives it; too large has no double at all.
        parsed = std::strtod(std::string(text).c_str(), nullptr);
        if (!std::isfinite(parsed)) return false;
    } else if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return false;
    }
    value = negative ? -parsed : parsed;
    return true;
}
