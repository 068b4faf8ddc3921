/*
 * Tests the conversions between doubles and text: FormatValue and FormatResult, which write a
 * double, and ParseValue and ParseFieldValue, which read text back. The reading tests cover plain
 * numbers, arithmetic, mixed fractions and the locale's decimal separator. Every reading check
 * starts the output at 42.0 and expects it unchanged whenever the text is refused.
 * LegacyParseValue reads only signed decimal numbers with blanks around them. It serves as a
 * reference: over many generated texts, ParseValue must match it bit for bit, and
 * HasPointThatMayGroup predicts which of those texts a comma-decimal locale must now refuse.
 */
#include "convert/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace quillon;

namespace {

// Pairs one double with the exact text each formatter must give. The expectations show three-digit
// exponents, for example 1e20 written as "1e+020" and "1E+020".
struct FormatCase {
    double value;
    const char* valueText;   // "%.15g"
    const char* resultText;  // "%G"
};

// FormatValue keeps 15 significant digits and FormatResult keeps six, so 273.1499938964844 is
// written as "273.149993896484" and as "273.15".
TEST(NumberText, FormatsLikeTheLegacyRuntime) {
    const FormatCase cases[] = {
        {1.0, "1", "1"},
        {0.0, "0", "0"},
        {-2.5, "-2.5", "-2.5"},
        {1e6, "1000000", "1E+006"},
        {1e20, "1e+020", "1E+020"},
        {1.5e-7, "1.5e-007", "1.5E-007"},
        {1e100, "1e+100", "1E+100"},
        {2.5e-300, "2.5e-300", "2.5E-300"},
        {273.1499938964844, "273.149993896484", "273.15"},
        {1.0 / 3.0, "0.333333333333333", "0.333333"},
        {123456789012345678.0, "1.23456789012346e+017", "1.23457E+017"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatValue(c.value), c.valueText) << c.value;
        EXPECT_EQ(FormatResult(c.value), c.resultText) << c.value;
    }
}

// inf and nan can be written as text, but no spelling of them may be read back. Neither may a
// number beyond the double range, such as 1e309, 1.8e308 or ten thousand nines.
TEST(NumberText, NonFiniteValuesPrintButAreNeverReadAsNumbers) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(FormatValue(inf), "inf");
    EXPECT_EQ(FormatValue(-inf), "-inf");
    EXPECT_EQ(FormatValue(std::nan("")), "nan");
    const std::string refused[] = {
        "inf",
        "-inf",
        "+inf",
        "INF",
        "Inf",
        "infinity",
        "-Infinity",
        "nan",
        "NaN",
        "-nan",
        "NAN",
        "nan(1)",
        "1.#INF",
        "1.#QNAN",
        "1e309",
        "-1e309",
        "1e999",
        "1.8e308",
        std::string(10000, '9'),
        std::string(400, '9') + ".5",
    };
    for (const std::string& text : refused) {
        // The output starts at 42.0, so the check below proves that a refused text leaves it
        // untouched.
        double v = 42.0;
        EXPECT_FALSE(ParseValue(text, v)) << '"' << text.substr(0, 20) << '"';
        EXPECT_EQ(v, 42.0);
    }
    // Just inside the range, and too small to tell from zero, still read.
    double v = 0;
    // The largest double still reads. 1e-400 underflows to zero and is accepted, so only overflow
    // is refused.
    ASSERT_TRUE(ParseValue("1.7976931348623157e308", v));
    EXPECT_EQ(v, std::numeric_limits<double>::max());
    ASSERT_TRUE(ParseValue("1e-400", v));
    EXPECT_EQ(v, 0.0);
}

TEST(NumberText, ParsesNumbersWithBlanksAndNoJunk) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // Spaces and tabs around a number are allowed, and "5." and "+.5" are numbers. Any leftover
    // character, a comma under the default separators, a hex prefix or an exponent mark without
    // digits fails the read.
    const Case cases[] = {
        {"3", true, 3},         {"  3.25 ", true, 3.25}, {"\t-1e3", true, -1000},
        {"+.5", true, 0.5},     {"5.", true, 5},         {"1E+006", true, 1e6},
        {"1e-007", true, 1e-7}, {"12abc", false, 0},     {"", false, 0},
        {" ", false, 0},        {"1,5", false, 0},       {"0x10", false, 0},
        {"1e", false, 0},       {".", false, 0},         {"1..2", false, 0},
        {"1 2", false, 0},      {"infinity", false, 0},
    };
    for (const auto& c : cases) {
        double v = 42.0;
        EXPECT_EQ(ParseValue(c.text, v), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(v, c.ok ? c.value : 42.0) << '"' << c.text << '"';
    }
}

TEST(NumberText, ValueTextReadsBackToTheSameFifteenDigits) {
    const double values[] = {0.1, 1.0 / 7.0, 6.02214076e23, -9.80665, 5e-324};
    for (double v : values) {
        double back = 0;
        // Fifteen digits need not give back the same bits for 0.1 or 1/7, so the check compares
        // formatted texts rather than values; 5e-324 is the smallest subnormal.
        ASSERT_TRUE(ParseValue(FormatValue(v), back)) << v;
        EXPECT_EQ(FormatValue(back), FormatValue(v));
    }
}

// The reader as it was before arithmetic and the user's decimal separator:
// every text it read must still read to the same double, bit for bit.
bool LegacyParseValue(std::string_view text, double& value) {
    // Only space and tab count as blanks.
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // The digits flag is set by a digit on either side of the point, so "5." and ".5" pass but "."
    // alone fails.
    std::size_t i = 0;
    bool digits = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, digits = true;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, digits = true;
    }
    if (!digits) return false;
    // An exponent mark needs at least one digit after its optional sign, so "1e" and "1e+" fail.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        bool exponent = false;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, exponent = true;
        if (!exponent) return false;
    }
    // Anything left after the number fails the read, for example the "2" in "1 2" or the "abc" in
    // "12abc".
    if (i != text.size()) return false;
    double parsed = 0.0;
    // from_chars reads the text without its sign. When it reports the value out of range, strtod
    // reads it again: a finite result such as 0 for 1e-400 is kept, and an overflow to infinity is
    // refused.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (result.ec == std::errc::result_out_of_range) {
        parsed = std::strtod(std::string(text).c_str(), nullptr);
        if (!std::isfinite(parsed)) return false;
    } else if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return false;
    }
    // The sign is applied only here, so "-0" gives negative zero, which the bit comparisons below
    // tell apart from zero.
    value = negative ? -parsed : parsed;
    return true;
}

// The first field is the decimal separator, read as separators.decimal below. The point locale
// pairs the point with a comma, and the comma locale pairs the comma with a point.
const NumberSeparators kPointLocale{'.', ','};
const NumberSeparators kCommaLocale{',', '.'};

// Whether text has a point that could be a grouping separator: after a digit,
// before exactly three digits.
bool HasPointThatMayGroup(std::string_view text) {
    // The lambda returns false past the end, so looking three or four characters ahead never reads
    // out of range.
    auto digit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    // The scan starts at 1 because the point needs a digit before it. "1.500" and "12.345.678"
    // match, while ".500", "1.5" and "1.5000" do not.
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] == '.' && digit(i - 1) && digit(i + 1) && digit(i + 2) && digit(i + 3) &&
            !digit(i + 4)) {
            return true;
        }
    }
    return false;
}

// Texts of every form that read before: the shapes people type, what the
// value fields write (FormatValue) and round-trip forms of many doubles.
std::vector<std::string> OldForms() {
    // The list includes subnormals, values that underflow to zero, the largest double and very
    // long mantissas. These reach the strtod fallback and the rounding edges.
    std::vector<std::string> texts = {
        "0",
        "-0",
        "+0",
        "1",
        "-1",
        "0.1",
        "-0.1",
        ".5",
        "-.5",
        "5.",
        "+5.",
        "007",
        "1e0",
        "1E+006",
        "1e-007",
        "2.5e-300",
        "1e+020",
        "-9.80665",
        "1e-400",
        "-1e-400",
        "4.9e-324",
        "2.4e-324",
        "2.5e-324",
        "1e-320",
        "  3.25 ",
        "\t-1e3",
        " +.5\t",
        "1.7976931348623157e308",
        "-1.7976931348623157e308",
        "273.149993896484",
        "0.333333333333333",
        "123456789012345678",
        "9007199254740993",
        "0.30000000000000004",
        "1.00000000000000011102230246251565",
        std::string(300, '1') + ".5",
        "0." + std::string(400, '0') + "1",
    };
    // The fixed seed makes every run generate the same texts.
    std::mt19937_64 random(20261213);
    for (int i = 0; i < 4000; ++i) {
        // Random 64-bit patterns reach every exponent. Infinities and NaNs are skipped because
        // their text is never read.
        double v = std::bit_cast<double>(random());
        if (!std::isfinite(v)) continue;
        char buffer[64];
        // Each value adds four printf forms and its FormatValue text. It also adds a short value
        // with three decimals, such as "12.345", which often has a point that may group.
        for (const char* format : {"%.17g", "%.15g", "%.6e", "%.3f"}) {
            std::snprintf(buffer, sizeof buffer, format, v);
            texts.push_back(buffer);
        }
        texts.push_back(FormatValue(v));
        texts.push_back(FormatValue(static_cast<double>(random() % 100000) / 1000.0));
    }
    return texts;
}

TEST(NumberText, EveryTextThatReadBeforeReadsToTheSameBits) {
    int compared = 0;
    int ambiguous = 0;
    for (const std::string& text : OldForms()) {
        double before = 0.0;
        // Only texts the reference reader accepts are compared, so the counters below count those
        // texts alone.
        if (!LegacyParseValue(text, before)) continue;
        ++compared;
        const std::string shown = '"' + text.substr(0, 40) + '"';
        double now = 42.0;
        // In the point locale, every accepted text must read and give identical bits, including
        // the sign of zero.
        ASSERT_TRUE(ParseValue(text, now, kPointLocale)) << shown;
        ASSERT_EQ(std::bit_cast<uint64_t>(now), std::bit_cast<uint64_t>(before)) << shown;
        // Where the point groups, the program's own text reads the same; typed,
        // it reads the same unless a point in it could be grouping.
        now = 42.0;
        // Passed as its own written text, even an ambiguous "1.500" reads with the point in the
        // comma locale.
        ASSERT_TRUE(ParseFieldValue(text, text, now, kCommaLocale)) << shown;
        ASSERT_EQ(std::bit_cast<uint64_t>(now), std::bit_cast<uint64_t>(before)) << shown;
        now = 42.0;
        // Typed in the comma locale, a point that may group makes the text refused and leaves the
        // output at 42.0. Any other text must give the same bits.
        if (HasPointThatMayGroup(text)) {
            ++ambiguous;
            ASSERT_FALSE(ParseValue(text, now, kCommaLocale)) << shown;
            ASSERT_EQ(now, 42.0) << shown;
        } else {
            ASSERT_TRUE(ParseValue(text, now, kCommaLocale)) << shown;
            ASSERT_EQ(std::bit_cast<uint64_t>(now), std::bit_cast<uint64_t>(before)) << shown;
        }
    }
    // The lower bounds check that the generator produced enough accepted and ambiguous texts to
    // make the comparison meaningful.
    EXPECT_GT(compared, 20000);
    EXPECT_GT(ambiguous, 1000);
}

TEST(NumberText, ReadsArithmeticAndMixedNumbers) {
    struct Case {
        const char* text;
        double value;
    };
    // A whole number, blanks and then a fraction form a mixed number, so "5 3/8" is 5.375. A sign
    // before it covers the whole mixed number, and the mixed number binds tighter than "*", so "1
    // 1/2*2" is 3. Division and subtraction group from the left, and unary signs stack.
    const Case cases[] = {
        {"3/8", 0.375},         {"5 3/8", 5.375},
        {"5  3 / 8", 5.375},    {"-5 3/8", -5.375},
        {"1 1/2*2", 3.0},       {"2*5 3/8", 10.75},
        {"2*(3+4)", 14.0},      {"-1/4", -0.25},
        {"1.5+0.5", 2.0},       {"2*12.5", 25.0},
        {"1+2*3", 7.0},         {"(1+2)*3", 9.0},
        {"10-4-3", 3.0},        {"2/4/5", 2.0 / 4.0 / 5.0},
        {"0.1+0.2", 0.1 + 0.2}, {"1/3", 1.0 / 3.0},
        {" ( 2 ) ", 2.0},       {"-(3)", -3.0},
        {"--1", 1.0},           {"+-2", -2.0},
        {"2*-3", -6.0},         {"2 - -3", 5.0},
        {"1e3/8", 125.0},       {"((((7))))", 7.0},
        {"1e308-1e308", 0.0},   {"12 0/5", 12.0},
    };
    for (const Case& c : cases) {
        double v = 42.0;
        ASSERT_TRUE(ParseValue(c.text, v)) << '"' << c.text << '"';
        // Exact equality holds because each expected value comes from the same double operations
        // in the same order, for example 0.1 + 0.2.
        EXPECT_EQ(v, c.value) << '"' << c.text << '"';
    }
}

TEST(NumberText, RefusesBrokenArithmeticAndResultsThatAreNoNumber) {
    // Refused are division by zero, overflow even midway through a sum (1/(1e308*10) must not turn
    // into 0), unbalanced or empty brackets, and a number next to a bracket. So are mixed numbers
    // with a decimal part, dangling or unknown operators, a comma in the default locale, a
    // non-blank byte between digits, and ten thousand nested brackets or signs.
    const std::string refused[] = {
        "1/0",
        "0/0",
        "-1/0",
        "5 3/0",
        "1/(2-2)",
        "1e308*10",
        "-1e308-1e308",
        "1/(1e308*10)",
        "(1",
        "1)",
        "()",
        "(",
        "2(3)",
        "(2)3",
        "1 2",
        "5 3/8.5",
        "5.5 3/8",
        "5 3/",
        "3/",
        "*3",
        "/3",
        "1+",
        "1*/2",
        "1 000",
        "1.2.3",
        "1e3e3",
        "0x10",
        "2^3",
        "1,5",
        "1,500",
        "1;5",
        "e5",
        "1 e5",
        "inf*0",
        "nan",
        "3 % 2",
        "-",
        "+",
        "1..5",
        "1\xA0"
        "000",
        std::string(10000, '(') + "1" + std::string(10000, ')'),
        std::string(10000, '-') + "1",
    };
    for (const std::string& text : refused) {
        double v = 42.0;
        EXPECT_FALSE(ParseValue(text, v)) << '"' << text.substr(0, 20) << '"';
        EXPECT_EQ(v, 42.0);
    }
}

// Any text made of the characters of arithmetic reads to a finite value or
// is refused, and never changes the value when refused.
TEST(NumberText, RandomArithmeticTextReadsToAFiniteValueOrNothing) {
    // The alphabet holds both separators, both exponent marks and both blanks. This makes most
    // short random texts broken, while many still read.
    const std::string alphabet = "0123456789.,+-*/() eE\t";
    std::mt19937 random(7);
    int read = 0;
    for (int i = 0; i < 200000; ++i) {
        std::string text(1 + random() % 12, ' ');
        for (char& c : text) c = alphabet[random() % alphabet.size()];
        // Every text is tried under both locales. An accepted one must be finite, and a refused
        // one must leave the output at 42.0.
        for (NumberSeparators separators : {kPointLocale, kCommaLocale}) {
            double v = 42.0;
            if (ParseValue(text, v, separators)) {
                ++read;
                ASSERT_TRUE(std::isfinite(v)) << '"' << text << '"';
            } else {
                ASSERT_EQ(v, 42.0) << '"' << text << '"';
            }
        }
    }
    EXPECT_GT(read, 1000);
}

TEST(NumberText, ReadsTheLocalesDecimalSeparatorBesideThePoint) {
    struct Case {
        NumberSeparators separators;
        const char* text;
        bool ok;
        double value;
    };
    // In the comma locale, comma and point both act as decimal separators, but not twice in one
    // number. So "1,5,5" and "1.5,5" fail, and "1,500" is 1.5.
    const Case cases[] = {
        {kCommaLocale, "1,5", true, 1.5},
        {kCommaLocale, "1.5", true, 1.5},
        {kCommaLocale, "-0,25", true, -0.25},
        {kCommaLocale, ",5", true, 0.5},
        {kCommaLocale, "2,5*2", true, 5.0},
        {kCommaLocale, "1,5e3", true, 1500.0},
        {kCommaLocale, "(1,5+1.5)/2", true, 1.5},
        {kCommaLocale, "5 3/8", true, 5.375},
        {kCommaLocale, "0,1", true, 0.1},
        {kCommaLocale, "1,5,5", false, 0},
        {kCommaLocale, "1.5,5", false, 0},
        {kCommaLocale, "1,", true, 1.0},
        {kCommaLocale, ",", false, 0},
        {kCommaLocale, "1,500", true, 1.5},
        // Where the point groups thousands, a point that could be grouping
        // makes the text ambiguous; one that cannot is a decimal point.
        {kCommaLocale, "1.500", false, 0},
        {kCommaLocale, "12.345.678", false, 0},
        {kCommaLocale, "2*1.000", false, 0},
        {kCommaLocale, "-1.000", false, 0},
        {kCommaLocale, "1.000/4", false, 0},
        {kCommaLocale, "5 1.000/8", false, 0},
        {kCommaLocale, "1.500e3", false, 0},
        {kCommaLocale, "1.5", true, 1.5},
        {kCommaLocale, "3.14159", true, 3.14159},
        {kCommaLocale, "1.5E+006", true, 1.5e6},
        {kCommaLocale, ".5", true, 0.5},
        {kCommaLocale, ".500", true, 0.5},
        {kCommaLocale, "1.50", true, 1.5},
        {kCommaLocale, "1.5000", true, 1.5},
        {kCommaLocale, "2*1.25", true, 2.5},
        {kPointLocale, "1.500", true, 1.5},
        {kPointLocale, "12.345", true, 12.345},
        // A comma where it is the grouping separator, in any locale.
        {kPointLocale, "1,5", false, 0},
        {kPointLocale, "1,500", false, 0},
        {NumberSeparators{',', ','}, "1,5", false, 0},
        // A separator that is a sign of arithmetic or a blank stays what it is.
        {NumberSeparators{'/', ','}, "1/2", true, 0.5},
        {NumberSeparators{' ', ','}, "1 5", false, 0},
        {NumberSeparators{'e', ','}, "1e5", true, 1e5},
        // Another character that a locale uses as its decimal separator.
        {NumberSeparators{'\xB7', ','},
         "1\xB7"
         "5",
         true, 1.5},
    };
    // The separator is added to the message so a failure shows which locale was used.
    for (const Case& c : cases) {
        double v = 42.0;
        EXPECT_EQ(ParseValue(c.text, v, c.separators), c.ok)
            << '"' << c.text << "\" decimal '" << c.separators.decimal << "'";
        EXPECT_EQ(v, c.ok ? c.value : 42.0) << '"' << c.text << '"';
    }
    // What the value fields write reads back in either locale.
    for (double value : {0.1, 1.0 / 7.0, -2.5e-7, 6.02214076e23}) {
        double back = 0.0;
        ASSERT_TRUE(ParseValue(FormatValue(value), back, kCommaLocale));
        EXPECT_EQ(FormatValue(back), FormatValue(value));
    }
}

// A value box's own text (what the program last wrote there) reads with the
// point in every locale, bit for bit as in a point locale, even where typing
// the same text would be ambiguous; a text the program did not write there is
// read as typed.
TEST(NumberText, AFieldsOwnTextReadsBackInEveryLocale) {
    // 1.234 and 0.001 are written with a point before exactly three digits, so typing them would
    // be ambiguous in the comma locale.
    for (double value : {1.234, 0.001, -12.5, 1.5e6, 1.234e20, 1.0 / 3.0, 5e-324}) {
        const std::string written = FormatValue(value);
        SCOPED_TRACE(written);
        double expected = 0.0;
        // The expected bits come from a point-locale read, because 15 digits need not give back
        // the original value.
        ASSERT_TRUE(ParseValue(written, expected, kPointLocale));
        for (NumberSeparators separators : {kPointLocale, kCommaLocale}) {
            double back = 42.0;
            ASSERT_TRUE(ParseFieldValue(written, written, back, separators));
            EXPECT_EQ(std::bit_cast<uint64_t>(back), std::bit_cast<uint64_t>(expected));
        }
    }
    struct Case {
        const char* text;
        const char* written;
        bool ok;
        double value;
    };
    // The text counts as the program's own only when it equals the written text exactly. With a
    // trailing blank, inside arithmetic, or when compared against a different written text, it is
    // read as typed. Typed, "1.234" is refused as ambiguous, while "1,234" and "1.5" still read.
    const Case cases[] = {
        {"1.234", "1.234", true, 1.234}, {"1.234e+020", "1.234e+020", true, 1.234e20},
        {"1.234", "1.5", false, 0},      {"1.234", "", false, 0},
        {"1.234 ", "1.234", false, 0},   {"1,234", "1.234", true, 1.234},
        {"1.5", "1.234", true, 1.5},     {"2*1.234", "1.234", false, 0},
    };
    for (const Case& c : cases) {
        double v = 42.0;
        EXPECT_EQ(ParseFieldValue(c.text, c.written, v, kCommaLocale), c.ok)
            << '"' << c.text << "\" written \"" << c.written << '"';
        EXPECT_EQ(v, c.ok ? c.value : 42.0) << '"' << c.text << '"';
    }
}

}  // namespace
