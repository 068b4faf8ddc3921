// Temperature scales: names recognised byte for byte, every formula to the
// bit (left-to-right evaluation, the float kelvin offset), and how Convert
// hands a "Temperature" category to them in both modes.

#include <gtest/gtest.h>

#include <string>

#include "convert/conversion.h"
#include "convert/number_text.h"
#include "convert/temperature.h"
#include "convert_test_support.h"

namespace {

using convert_test::Bits;
using convert_test::DatabaseBuilder;
using convert_test::Recorder;
using S = TemperatureScale;

const std::string kCelsius =
    "Celsius(\xB0"
    "C)";
const std::string kFahrenheit =
    "Fahrenheit (\xB0"
    "F)";
const std::string kKelvin = "kelvin (K)";
const std::string kRankine =
    "Rankine (\xB0"
    "R)";
const std::string kReaumur =
    "R\xE9"
    "aumur (\xB0"
    "r)";

TEST(ConvertTemperature, RecognisesExactlyTheFiveNames) {
    EXPECT_EQ(TemperatureScaleOf(kCelsius), S::Celsius);
    EXPECT_EQ(TemperatureScaleOf(kFahrenheit), S::Fahrenheit);
    EXPECT_EQ(TemperatureScaleOf(kKelvin), S::Kelvin);
    EXPECT_EQ(TemperatureScaleOf(kRankine), S::Rankine);
    EXPECT_EQ(TemperatureScaleOf(kReaumur), S::Reaumur);
    for (const std::string& near : {
             std::string("Celsius (\xB0"
                         "C)"),  // blank before the parenthesis
             std::string("Kelvin (K)"),
             std::string("Reaumur (\xB0"
                         "r)"),
             std::string("R\xC3\xA9"
                         "aumur (\xC2\xB0"
                         "r)"),  // UTF-8, not Windows-1252
             std::string("R\xE9"
                         "aumur (\xB0"
                         "R)"),
             std::string("kelvin (K) "),
             std::string(),
         }) {
        EXPECT_FALSE(TemperatureScaleOf(near).has_value()) << near;
    }
}

// Expected values computed independently, left to right in double precision
// with the offset 273.15f, for x = 37.7, 0.1 and 98.6. Several differ in the
// last bits from other groupings of the same formula (x * (9 / 5), say).
TEST(ConvertTemperature, EveryFormulaToTheBit) {
    struct Case {
        S from, to;
        double expected[3];
    } cases[] = {
        {S::Celsius,
         S::Fahrenheit,
         {0x1.8f70a3d70a3d7p+6, 0x1.0170a3d70a3d7p+5, 0x1.a2f5c28f5c28fp+7}},
        {S::Celsius, S::Kelvin, {0x1.36d9993333333p+8, 0x1.113fff999999ap+8, 0x1.73bfff999999ap+8}},
        {S::Celsius,
         S::Rankine,
         {0x1.17c3d6ae147aep+9, 0x1.ebd998e147ae2p+8, 0x1.4e9332d70a3d7p+9}},
        {S::Celsius,
         S::Reaumur,
         {0x1.e28f5c28f5c2ap+4, 0x1.47ae147ae147bp-4, 0x1.3b851eb851eb8p+6}},
        {S::Fahrenheit,
         S::Celsius,
         {0x1.9555555555559p+1, -0x1.1b8e38e38e38ep+4, 0x1.2800000000000p+5}},
        {S::Fahrenheit,
         S::Kelvin,
         {0x1.145110aaaaaabp+8, 0x1.fedb04e38e38ep+7, 0x1.3626660000000p+8}},
        {S::Fahrenheit,
         S::Rankine,
         {0x1.f15eb7999999ap+8, 0x1.cbc51e0000000p+8, 0x1.17228f0000000p+9}},
        {S::Fahrenheit,
         S::Reaumur,
         {0x1.4444444444447p+1, -0x1.c5b05b05b05b0p+3, 0x1.d99999999999ap+4}},
        {S::Kelvin,
         S::Celsius,
         {-0x1.d6e665999999ap+7, -0x1.110ccc6666666p+8, -0x1.5d1998ccccccdp+7}},
        {S::Kelvin,
         S::Fahrenheit,
         {-0x1.87cf5b70a3d72p+8, -0x1.cb7d6feb851ebp+8, -0x1.1a30a31eb851fp+8}},
        {S::Kelvin, S::Rankine, {0x1.0f70a3d70a3d7p+6, 0x1.70a3d70a3d70ap-3, 0x1.62f5c28f5c28fp+7}},
        {S::Kelvin,
         S::Reaumur,
         {-0x1.78b85147ae148p+7, -0x1.b4e1470a3d70ap+7, -0x1.1747ad70a3d71p+7}},
        {S::Rankine,
         S::Celsius,
         {-0x1.f8693dc71c71cp+7, -0x1.11182d1c71c72p+8, -0x1.b4be931c71c72p+7}},
        {S::Rankine,
         S::Fahrenheit,
         {-0x1.a5f8513333333p+8, -0x1.cb91eaccccccdp+8, -0x1.6911eaccccccdp+8}},
        {S::Rankine, S::Kelvin, {0x1.4f1c71c71c71cp+4, 0x1.c71c71c71c71cp-5, 0x1.b638e38e38e39p+5}},
        {S::Rankine,
         S::Reaumur,
         {-0x1.9387649f49f4ap+7, -0x1.b4f37b60b60b6p+7, -0x1.5d65427d27d28p+7}},
        {S::Reaumur,
         S::Celsius,
         {0x1.7900000000000p+5, 0x1.0000000000000p-3, 0x1.ed00000000000p+6}},
        {S::Reaumur,
         S::Fahrenheit,
         {0x1.d34cccccccccdp+6, 0x1.01ccccccccccdp+5, 0x1.fbb3333333333p+7}},
        {S::Reaumur, S::Kelvin, {0x1.4046660000000p+8, 0x1.1146660000000p+8, 0x1.8c66660000000p+8}},
        {S::Reaumur,
         S::Rankine,
         {0x1.203f5bccccccdp+9, 0x1.ebe51e0000000p+8, 0x1.64c28f0000000p+9}},
    };
    const double inputs[3] = {37.7, 0.1, 98.6};
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Bits(ConvertTemperatureScale(c.from, c.to, inputs[i])), Bits(c.expected[i]))
                << static_cast<int>(c.from) << " -> " << static_cast<int>(c.to) << " x "
                << inputs[i];
        }
    }
    for (const S same : {S::Celsius, S::Fahrenheit, S::Kelvin, S::Rankine, S::Reaumur}) {
        EXPECT_EQ(ConvertTemperatureScale(same, same, 37.7), 37.7);
    }
}

// A "Temperature" category as the editors would make it, plus units that are
// not one of the scales.
struct TemperatureCategory : DatabaseBuilder {
    TemperatureCategory() {
        Category("Length");
        CategoryNode& c = Category("Temperature");
        Unit(c, kCelsius, 1.0, kCelsius, "", 1);  // 0
        Unit(c, kFahrenheit, 1.0, kCelsius);      // 1
        Unit(c, kKelvin, 1.0, kCelsius);          // 2
        Unit(c, kRankine, 1.0, kCelsius);         // 3
        Unit(c, kReaumur, 1.0, kCelsius);         // 4
        Unit(c,
             "Celsius (\xB0"
             "C)",
             1.0, kCelsius);                                          // 5: not a scale
        UnitNode& milli = Unit(c, "milli" + kKelvin, 1.0, kCelsius);  // 6
        Variant(milli, "m", 0.001, kCelsius, "", 1);
        UnitNode& kelvinX = Unit(c, "kx", 1.0, kCelsius);  // 7
        kelvinX.name = kKelvin;                            // a second kelvin, with a factor
        kelvinX.factor = 2.0;
        Unit(c, "Broken", 1.0, "Nowhere");  // 8
    }
};

ConversionFields Select(int32_t in, int32_t out, double value) {
    ConversionFields fields;
    fields.category = 1;
    fields.input.unit = in;
    fields.output.unit = out;
    fields.inputValue = value;
    fields.outputValue = -7.0;
    return fields;
}

TEST(ConvertTemperature, ConvertsTheSelectedScales) {
    TemperatureCategory db;
    struct Case {
        const char* what;
        int32_t in, out;
        double value;
        const char* shown;  // the output field's text
        int messages;
    } cases[] = {
        {"100 Celsius is 212 Fahrenheit", 0, 1, 100.0, "212", 0},
        {"0 Celsius is 273.15f kelvin", 0, 2, 0.0, "273.149993896484", 0},
        {"0 kelvin is -273.15f Celsius", 2, 0, 0.0, "-273.149993896484", 0},
        {"32 Fahrenheit to Rankine goes through the offsets", 1, 3, 32.0, "491.669989013672", 0},
        {"80 Reaumur is 100 Celsius", 4, 0, 80.0, "100", 0},
        {"a Celsius name with a blank is no scale (from)", 5, 1, 100.0, "100", 0},
        {"a Celsius name with a blank is no scale (to)", 0, 5, 100.0, "100", 0},
        {"same scale", 1, 1, 50.0, "50", 0},
        {"the input unit's factor comes first", 7, 0, 10.0, "-253.149993896484", 0},
        {"the output unit's factor plays no part", 0, 7, 0.0, "273.149993896484", 0},
        {"a failing input walk gives x = 1", 8, 2, 50.0, "1", 1},
    };
    for (const Case& c : cases) {
        Recorder recorder;
        ConversionFields fields = Select(c.in, c.out, c.value);
        const double result = Convert(db.db, fields, recorder.Hooks());
        EXPECT_EQ(FormatValue(result), c.shown) << c.what;
        EXPECT_EQ(Bits(fields.outputValue), Bits(result)) << c.what;
        EXPECT_EQ(recorder.Messages(), c.messages) << c.what;
        EXPECT_EQ(recorder.Writes(), 1) << c.what;
        EXPECT_EQ(FormatValue(recorder.Shown()), c.shown) << c.what;
    }
    // The exact value, not just its 15 digits.
    ConversionFields fields = Select(0, 2, 0.0);
    EXPECT_EQ(Convert(db.db, fields, {}), 273.1499938964844);
    EXPECT_NE(Convert(db.db, fields, {}), 273.15);
}

TEST(ConvertTemperature, AFailingInputWalkStillAppliesTheFormulaToOne) {
    TemperatureCategory db;
    db.db.categories[1]->units[8]->name = kCelsius;  // "Broken" is now a Celsius unit
    db.db.categories[1]->units[0]->name = "Former Celsius";
    Recorder recorder;
    ConversionFields fields = Select(8, 2, 50.0);
    EXPECT_EQ(Convert(db.db, fields, recorder.Hooks()), 1.0 + kKelvinOffset);
    EXPECT_EQ(recorder.Messages(), 1);
}

// The results list converts with the output unit given and the input unit
// still the window's selection; nothing is stored.
TEST(ConvertTemperature, ExplicitModeTakesTheInputFromTheSelection) {
    TemperatureCategory db;
    const CategoryNode* category = db.db.categories[1].get();
    Recorder recorder;
    ConversionFields fields = Select(0, 0, 100.0);
    ExplicitConversion target{category,
                              {category->units[3].get(), nullptr},  // ignored: input is Celsius
                              {category->units[1].get(), nullptr}};
    EXPECT_EQ(Convert(db.db, fields, target, recorder.Hooks()), 212.0);
    EXPECT_EQ(fields.outputValue, -7.0);
    EXPECT_TRUE(recorder.events.empty());

    target.output = {category->units[6].get(), category->units[6]->variants[0].get()};
    EXPECT_EQ(Convert(db.db, fields, target, recorder.Hooks()), 100.0);  // no scale
}

TEST(ConvertTemperature, MissingUnitsGiveThePlainValue) {
    TemperatureCategory db;
    ConversionFields fields = Select(-1, 1, 36.5);
    EXPECT_EQ(Convert(db.db, fields, {}), 36.5);
    fields = Select(0, -1, 36.5);
    EXPECT_EQ(Convert(db.db, fields, {}), 36.5);
}

}  // namespace
