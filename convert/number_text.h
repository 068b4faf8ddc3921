#pragma once
// Number text as the program shows and reads it: the legacy Windows C runtime's
// "%.15g" and "%G" output (exponents with at least three digits, "1E+006"),
// whatever C runtime we are linked with, and a strict parser.

#include <string>
#include <string_view>

// "%.15g": the value fields (input, output and amounts).
std::string FormatValue(double value);
// "%G": the values of the results list.
std::string FormatResult(double value);
// printf-style formatting of one double with a g/G/e/E/f conversion, exponent
// widened to three digits; infinities and NaN print as "inf", "-inf", "nan".
std::string FormatDouble(const char* format, double value);

// Accepts an optional sign, a decimal number with "." as the point and an
// optional exponent, with optional blanks around it; nothing else. NaN and
// infinities in any spelling and numbers too large for a double are refused.
// False leaves value unchanged.
bool ParseValue(std::string_view text, double& value);
