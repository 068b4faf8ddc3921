// Temperature scales: names recognised byte for byte, every formula to the
// bit (left-to-right evaluation, the kelvin offset 273.15), how Convert hands
// a "Temperature" category to them in both modes, and units of the user's own
// converted through the scale their relations lead to.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "convert/conversion.h"
#include "convert/number_text.h"
#include "convert/temperature.h"
#include "convert_test_support.h"

using namespace quillon;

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
// with the offset 273.15 (the double nearest it), for x = 37.7, 0.1 and 98.6. Several differ in the
// last bits from other groupings of the same formula (x * (9 / 5), say).
TEST(ConvertTemperature, EveryFormulaToTheBit) {
    struct Case {
        S from, to;
        double expected[3];
    } cases[] = {
        {S::Celsius,
         S::Fahrenheit,
         {0x1.8f70a3d70a3d7p+6, 0x1.0170a3d70a3d7p+5, 0x1.a2f5c28f5c28fp+7}},
        {S::Celsius, S::Kelvin, {0x1.36d9999999999p+8, 0x1.1140000000000p+8, 0x1.73c0000000000p+8}},
        {S::Celsius,
         S::Rankine,
         {0x1.17c3d70a3d70ap+9, 0x1.ebd999999999ap+8, 0x1.4e93333333333p+9}},
        {S::Celsius,
         S::Reaumur,
         {0x1.e28f5c28f5c2ap+4, 0x1.47ae147ae147bp-4, 0x1.3b851eb851eb8p+6}},
        {S::Fahrenheit,
         S::Celsius,
         {0x1.9555555555559p+1, -0x1.1b8e38e38e38ep+4, 0x1.2800000000000p+5}},
        {S::Fahrenheit,
         S::Kelvin,
         {0x1.1451111111111p+8, 0x1.fedb05b05b05ap+7, 0x1.3626666666666p+8}},
        {S::Fahrenheit,
         S::Rankine,
         {0x1.f15eb851eb852p+8, 0x1.cbc51eb851eb8p+8, 0x1.17228f5c28f5cp+9}},
        {S::Fahrenheit,
         S::Reaumur,
         {0x1.4444444444447p+1, -0x1.c5b05b05b05b0p+3, 0x1.d99999999999ap+4}},
        {S::Kelvin,
         S::Celsius,
         {-0x1.d6e6666666666p+7, -0x1.110ccccccccccp+8, -0x1.5d19999999999p+7}},
        {S::Kelvin,
         S::Fahrenheit,
         {-0x1.87cf5c28f5c28p+8, -0x1.cb7d70a3d70a3p+8, -0x1.1a30a3d70a3d6p+8}},
        {S::Kelvin, S::Rankine, {0x1.0f70a3d70a3d7p+6, 0x1.70a3d70a3d70ap-3, 0x1.62f5c28f5c28fp+7}},
        {S::Kelvin,
         S::Reaumur,
         {-0x1.78b851eb851ebp+7, -0x1.b4e147ae147adp+7, -0x1.1747ae147ae14p+7}},
        {S::Rankine,
         S::Celsius,
         {-0x1.f8693e93e93e8p+7, -0x1.11182d82d82d8p+8, -0x1.b4be93e93e93ep+7}},
        {S::Rankine,
         S::Fahrenheit,
         {-0x1.a5f851eb851eap+8, -0x1.cb91eb851eb85p+8, -0x1.6911eb851eb85p+8}},
        {S::Rankine, S::Kelvin, {0x1.4f1c71c71c71cp+4, 0x1.c71c71c71c71cp-5, 0x1.b638e38e38e39p+5}},
        {S::Rankine,
         S::Reaumur,
         {-0x1.9387654320fedp+7, -0x1.b4f37c048d15ap+7, -0x1.5d654320fedcbp+7}},
        {S::Reaumur,
         S::Celsius,
         {0x1.7900000000000p+5, 0x1.0000000000000p-3, 0x1.ed00000000000p+6}},
        {S::Reaumur,
         S::Fahrenheit,
         {0x1.d34cccccccccdp+6, 0x1.01ccccccccccdp+5, 0x1.fbb3333333333p+7}},
        {S::Reaumur, S::Kelvin, {0x1.4046666666666p+8, 0x1.1146666666666p+8, 0x1.8c66666666666p+8}},
        {S::Reaumur,
         S::Rankine,
         {0x1.203f5c28f5c29p+9, 0x1.ebe51eb851eb8p+8, 0x1.64c28f5c28f5cp+9}},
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
        UnitNode& rankineX = Unit(c, "rx", 1.0, kCelsius);  // 7
        rankineX.name = kRankine;                           // a second Rankine, with a factor
        rankineX.factor = 2.0;
        Unit(c, "Broken", 1.0, "Nowhere");  // 8
        // Units of the user's own, on the kelvin scale through their relations.
        Unit(c, "millikelvin (mK)", 0.001, kKelvin);             // 9
        Unit(c, "microkelvin (uK)", 0.001, "millikelvin (mK)");  // 10
        Unit(c, "Loop", 1.0, "Loop");                            // 11: reaches no scale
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
        {"0 Celsius is 273.15 kelvin", 0, 2, 0.0, "273.15", 0},
        {"0 kelvin is -273.15 Celsius", 2, 0, 0.0, "-273.15", 0},
        {"32 Fahrenheit is 491.67 Rankine", 1, 3, 32.0, "491.67", 0},
        {"72 Fahrenheit in kelvin", 1, 2, 72.0, "295.372222222222", 0},
        {"80 Reaumur is 100 Celsius", 4, 0, 80.0, "100", 0},
        {"a Celsius name with a blank converts as Celsius (from)", 5, 1, 100.0, "212", 0},
        {"a Celsius name with a blank converts as Celsius (to)", 2, 5, 0.0, "-273.15", 0},
        {"same scale", 1, 1, 50.0, "50", 0},
        {"the input unit's factor comes first", 7, 0, 10.0, "-262.038888888889", 0},
        {"the output unit's factor plays no part", 0, 7, 0.0, "491.67", 0},
        {"0 Celsius is 273150 millikelvin", 0, 9, 0.0, "273150", 0},
        {"1000 millikelvin is -272.15 Celsius", 9, 0, 1000.0, "-272.15", 0},
        {"millikelvin to itself", 9, 9, 1234.5, "1234.5", 0},
        {"a chain of two factors to kelvin", 10, 2, 2e6, "2", 0},
        {"Fahrenheit to a chain of two factors", 1, 10, 32.0, "273150000", 0},
        {"a user's unit to a user's unit", 10, 9, 5e6, "5000", 0},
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
    // The exact value, not just its 15 digits: the offset is the double nearest
    // 273.15, not the float one widened.
    ConversionFields fields = Select(0, 2, 0.0);
    EXPECT_EQ(Convert(db.db, fields, {}), 273.15);
    EXPECT_NE(Convert(db.db, fields, {}), static_cast<double>(273.15f));
}

// A unit whose relations reach none of the scales has no temperature to give:
// the failed walk is said once and the result is no number, on either side.
TEST(ConvertTemperature, AUnitThatReachesNoScaleGivesNoNumber) {
    TemperatureCategory db;
    struct Case {
        const char* what;
        int32_t in, out;
    } cases[] = {
        {"input names a missing unit", 8, 2},
        {"output names a missing unit", 0, 8},
        {"input goes round in a circle", 11, 9},
        {"output goes round in a circle", 9, 11},
    };
    for (const Case& c : cases) {
        Recorder recorder;
        ConversionFields fields = Select(c.in, c.out, 20.0);
        const double result = Convert(db.db, fields, recorder.Hooks());
        EXPECT_TRUE(std::isnan(result)) << c.what << ": " << result;
        EXPECT_TRUE(std::isnan(fields.outputValue)) << c.what;
        ASSERT_EQ(recorder.Messages(), 1) << c.what;
        EXPECT_EQ(recorder.events.front().text, kWalkFailedMessage) << c.what;
        EXPECT_EQ(recorder.Writes(), 1) << c.what;
    }
}

// The walk to a scale: where it ends, with which factors, and what stops it.
TEST(ConvertTemperature, ReadingOnScaleFollowsTheRelations) {
    DatabaseBuilder b;
    CategoryNode& c = b.Category("Temperature");
    b.Unit(c, kCelsius, 1.0, kCelsius, "", 1);             // 0
    UnitNode& kelvin = b.Unit(c, kKelvin, 1.0, kCelsius);  // 1: a scale with variants
    b.Variant(kelvin, "K", 1.0, kCelsius, "", 1);          //
    b.Variant(kelvin, "mK", 0.001, kKelvin, "K");          //
    b.Unit(c, "half mK", 0.5, kKelvin, "mK");              // 2
    UnitNode& mixed = b.Unit(c, "mixed", 1.0, kCelsius);   // 3: variants of its own
    b.Variant(mixed, "x3", 3.0, "half mK", "");            //
    b.Variant(mixed, "none", 3.0, "mixed", "none");        //
    b.Unit(c, "both", 10.0, "twin");                       // 4
    b.Unit(c, "twin", 2.0, "Nowhere");                     // 5: applied, not followed on
    b.Unit(c, "twin", 5.0, "half mK");                     // 6: same name, applied too
    const CategoryIndex index(c);

    auto reading = ReadingOnScale(index, {c.units[2].get(), nullptr}, 4.0);
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->scale, S::Kelvin);
    EXPECT_EQ(reading->scaleUnit.unit, &kelvin);
    EXPECT_EQ(reading->scaleUnit.variant, kelvin.variants[1].get());
    EXPECT_EQ(reading->value, 2.0) << "the factor before the scale only";

    reading = ReadingOnScale(index, {&mixed, mixed.variants[0].get()}, 1.0);
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->value, 3.0 * 0.5);

    // Every unit of a referenced name is applied, the last one followed on.
    reading = ReadingOnScale(index, {c.units[4].get(), nullptr}, 1.0);
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->value, 10.0 * 2.0 * 5.0 * 0.5);
    EXPECT_EQ(reading->scaleUnit.variant, kelvin.variants[1].get());

    EXPECT_FALSE(ReadingOnScale(index, {&mixed, mixed.variants[1].get()}, 1.0)) << "a circle";
    EXPECT_FALSE(ReadingOnScale(index, {&mixed, nullptr}, 1.0)) << "no variant in hand";
    EXPECT_FALSE(ReadingOnScale(index, {nullptr, nullptr}, 1.0));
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

    // A unit of the user's own, its variant on the way to Celsius.
    target.output = {category->units[6].get(), category->units[6]->variants[0].get()};
    EXPECT_EQ(FormatValue(Convert(db.db, fields, target, recorder.Hooks())), "100000");
    EXPECT_TRUE(recorder.events.empty());

    target.output = {category->units[8].get(), nullptr};
    EXPECT_TRUE(std::isnan(Convert(db.db, fields, target, recorder.Hooks())));
    EXPECT_EQ(recorder.Messages(), 1);
    EXPECT_EQ(recorder.Writes(), 0);
}

TEST(ConvertTemperature, MissingUnitsGiveThePlainValue) {
    TemperatureCategory db;
    ConversionFields fields = Select(-1, 1, 36.5);
    EXPECT_EQ(Convert(db.db, fields, {}), 36.5);
    fields = Select(0, -1, 36.5);
    EXPECT_EQ(Convert(db.db, fields, {}), 36.5);
}

}  // namespace
