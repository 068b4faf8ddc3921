#include "convert/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quillon {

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

namespace {

// A recursive-descent reader of the value grammar:
//   sum     := product (('+' | '-') product)*
//   product := signed (('*' | '/') signed)*
//   signed  := ('+' | '-') signed | primary
//   primary := mixed | number | '(' sum ')'
//   mixed   := integer blank+ integer '/' integer
// Every step that gives a number that is not finite, and a division by zero,
// fails the whole text.
class ValueReader {
   public:
    ValueReader(std::string_view text, NumberSeparators separators)
        : m_text(text),
          m_secondPoint(SecondDecimalPoint(separators)),
          m_pointMayGroup(separators.grouping == '.') {}

    bool Read(double& value) {
        double result = 0.0;
        if (!Sum(result)) return false;
        SkipBlanks();
        if (m_pos != m_text.size()) return false;
        value = result;
        return true;
    }

   private:
    // Deep enough for any value a person types; a text of thousands of "("
    // or "-" must not exhaust the stack.
    static constexpr int kMaxDepth = 200;

    static char SecondDecimalPoint(NumberSeparators separators) {
        const char c = separators.decimal;
        if (c == '.' || c == separators.grouping || c == '\0' || IsDigit(c) || IsBlank(c)) return 0;
        if (std::string_view("+-*/()eE").find(c) != std::string_view::npos) return 0;
        return c;
    }

    static bool IsBlank(char c) { return c == ' ' || c == '\t'; }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    bool IsPoint(char c) const { return c == '.' || (m_secondPoint != 0 && c == m_secondPoint); }

    void SkipBlanks() {
        while (m_pos < m_text.size() && IsBlank(m_text[m_pos])) ++m_pos;
    }
    // Skips blanks, then takes c when it comes next.
    bool Take(char c) {
        SkipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    static bool Finite(double value, double& out) {
        if (!std::isfinite(value)) return false;
        out = value;
        return true;
    }

    bool Sum(double& value) {
        if (!Product(value)) return false;
        for (;;) {
            if (Take('+')) {
                double right = 0.0;
                if (!Product(right) || !Finite(value + right, value)) return false;
            } else if (Take('-')) {
                double right = 0.0;
                if (!Product(right) || !Finite(value - right, value)) return false;
            } else {
                return true;
            }
        }
    }

    bool Product(double& value) {
        if (!Signed(value)) return false;
        for (;;) {
            if (Take('*')) {
                double right = 0.0;
                if (!Signed(right) || !Finite(value * right, value)) return false;
            } else if (Take('/')) {
                double right = 0.0;
                if (!Signed(right) || right == 0.0 || !Finite(value / right, value)) return false;
            } else {
                return true;
            }
        }
    }

    bool Signed(double& value) {
        if (++m_depth > kMaxDepth) return false;
        bool ok = false;
        if (Take('-')) {
            ok = Signed(value);
            value = -value;
        } else if (Take('+')) {
            ok = Signed(value);
        } else {
            ok = Primary(value);
        }
        --m_depth;
        return ok;
    }

    bool Primary(double& value) {
        if (Take('(')) return Sum(value) && Take(')');
        SkipBlanks();
        bool integer = false;
        if (!Number(value, integer)) return false;
        return !integer || MixedFraction(value);
    }

    // After a whole number: "blank(s) integer / integer" makes it a mixed
    // number; false when its fraction has no value (a zero denominator).
    // Anything else is left for the caller, where a second number right after
    // the first is an error.
    bool MixedFraction(double& whole) {
        const std::size_t start = m_pos;
        if (m_pos >= m_text.size() || !IsBlank(m_text[m_pos])) return true;
        SkipBlanks();
        double numerator = 0.0;
        double denominator = 0.0;
        bool integer = false;
        if (Number(numerator, integer) && integer && Take('/')) {
            SkipBlanks();
            if (Number(denominator, integer) && integer) {
                return denominator != 0.0 && Finite(whole + numerator / denominator, whole);
            }
        }
        m_pos = start;
        return true;
    }

    // A decimal number without sign at the current position; integer tells
    // whether it was digits only. The text is read exactly as before any
    // arithmetic was allowed: std::from_chars, and the platform's strtod for
    // a number too small for from_chars (it rounds to zero or a tiny value).
    bool Number(double& value, bool& integer) {
        const std::size_t start = m_pos;
        std::size_t i = m_pos;
        bool digits = false;
        while (i < m_text.size() && IsDigit(m_text[i])) ++i, digits = true;
        integer = digits;
        if (i < m_text.size() && IsPoint(m_text[i])) {
            const bool point = m_text[i] == '.';
            integer = false;
            const std::size_t fraction = ++i;
            while (i < m_text.size() && IsDigit(m_text[i])) ++i;
            // Where the point groups thousands, "1.500" may well mean fifteen
            // hundred: a point after digits and before exactly three digits
            // cannot be told from a grouping separator, and a guess would
            // give a wrong number.
            if (point && m_pointMayGroup && digits && i - fraction == 3) return false;
            digits = digits || i > fraction;
        }
        if (!digits) return false;
        if (i < m_text.size() && (m_text[i] == 'e' || m_text[i] == 'E')) {
            integer = false;
            ++i;
            if (i < m_text.size() && (m_text[i] == '+' || m_text[i] == '-')) ++i;
            bool exponentDigits = false;
            while (i < m_text.size() && IsDigit(m_text[i])) ++i, exponentDigits = true;
            if (!exponentDigits) return false;
        }
        std::string number(m_text.substr(start, i - start));
        if (m_secondPoint != 0) std::replace(number.begin(), number.end(), m_secondPoint, '.');
        double parsed = 0.0;
        const auto result = std::from_chars(number.data(), number.data() + number.size(), parsed);
        if (result.ec == std::errc::result_out_of_range) {
            // Too large has no double at all.
            parsed = std::strtod(number.c_str(), nullptr);
            if (!std::isfinite(parsed)) return false;
        } else if (result.ec != std::errc() || result.ptr != number.data() + number.size()) {
            return false;
        }
        m_pos = i;
        value = parsed;
        return true;
    }

    std::string_view m_text;
    char m_secondPoint;
    bool m_pointMayGroup;
    std::size_t m_pos = 0;
    int m_depth = 0;
};

}  // namespace

bool ParseValue(std::string_view text, double& value, NumberSeparators separators) {
    return ValueReader(text, separators).Read(value);
}

bool ParseFieldValue(std::string_view text, std::string_view written, double& value,
                     NumberSeparators separators) {
    return ParseValue(text, value, text == written ? NumberSeparators{} : separators);
}

}  // namespace quillon
