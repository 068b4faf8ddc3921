#include "convert/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

struct FormatCase {
    double value;
    const char* valueText;   // "%.15g"
    const char* resultText;  // "%G"
};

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
        double v = 42.0;
        EXPECT_FALSE(ParseValue(text, v)) << '"' << text.substr(0, 20) << '"';
        EXPECT_EQ(v, 42.0);
    }
    // Just inside the range, and too small to tell from zero, still read.
    double v = 0;
    ASSERT_TRUE(ParseValue("1.7976931348623157e308", v));
    EXPECT_EQ(v, std::numeric_limits<double>::max());
    ASSERT_TRUE(ParseValue("1e-400", v));
    EXPECT_EQ(v, 0.0);
}

TEST(NumberText, ParsesNumbersWithBlanksAndNothingElse) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"3", true, 3},         {"  3.25 ", true, 3.25}, {"\t-1e3", true, -1000},
        {"+.5", true, 0.5},     {"5.", true, 5},         {"1E+006", true, 1e6},
        {"1e-007", true, 1e-7}, {"12abc", false, 0},     {"", false, 0},
        {" ", false, 0},        {"1,5", false, 0},       {"0x10", false, 0},
        {"1e", false, 0},       {".", false, 0},         {"--1", false, 0},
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
        ASSERT_TRUE(ParseValue(FormatValue(v), back)) << v;
        EXPECT_EQ(FormatValue(back), FormatValue(v));
    }
}

}  // namespace
