#pragma once
// Number text as the program shows and reads it: the legacy Windows C runtime's
// "%.15g" and "%G" output (exponents with at least three digits, "1E+006"),
// whatever C runtime we are linked with, and a strict parser.

#include <string>
#include <string_view>

namespace quillon {

// "%.15g": the value fields (input, output and amounts).
std::string FormatValue(double value);
// "%G": the values of the results list.
std::string FormatResult(double value);
// printf-style formatting of one double with a g/G/e/E/f conversion, exponent
// widened to three digits; infinities and NaN print as "inf", "-inf", "nan".
std::string FormatDouble(const char* format, double value);

// The separators of the user's locale. The point is a decimal point (values
// the program writes use it); `decimal` is a second one where the locale
// writes decimals with another character, such as the comma. A character that
// is the locale's grouping separator, a digit, a blank or a sign of arithmetic
// never is one. Where the point is the grouping separator, a point that could
// be one (after a digit, before exactly three digits: "1.500", "12.345.678")
// makes the text ambiguous and refused; "1.5", "3.14159" and ".5" still read.
struct NumberSeparators {
    char decimal = '.';
    char grouping = ',';
};

// Reads what the user typed into a value box: a number (an optional sign, a
// decimal number and an optional exponent, read to the same double as ever),
// or arithmetic over such numbers: + - * / with the usual precedence,
// parentheses, unary minus and plus, and mixed numbers ("5 3/8" is 5 + 3/8),
// with blanks allowed around each part. Refused: anything else (trailing
// junk, "inf", "nan", hexadecimal, a grouping separator), a division by zero,
// and a number or an intermediate or final result that is not finite.
// False leaves value unchanged.
bool ParseValue(std::string_view text, double& value, NumberSeparators separators = {});

// Reads a value box. `written` is the text the program last wrote into it
// (FormatValue's form, with the point): while the box still shows exactly that
// text it is the program's own value and reads with the point as its decimal
// point in every locale, so "1.234" written in a locale that groups with the
// point reads back as 1.234. Any other text reads as typed (ParseValue).
bool ParseFieldValue(std::string_view text, std::string_view written, double& value,
                     NumberSeparators separators);

}  // namespace quillon
