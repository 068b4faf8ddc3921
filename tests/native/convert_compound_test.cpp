// Compound conversion: the case table, the same-order and reciprocal rates,
// the category's orientation, the conversions that have no answer and say so,
// the component walks and the doubled one-sided walks.

#include <gtest/gtest.h>

#include <string>

#include "convert/compound.h"
#include "convert/conversion.h"
#include "convert_test_support.h"

using namespace quillon;

namespace {

using convert_test::Bits;
using convert_test::DatabaseBuilder;
using convert_test::Event;
using convert_test::Recorder;

enum Category {
    kLength,
    kTime,
    kSpeed,
    kFlow,
    kMass,
    kLinearDensity,
    kPace,
    kLostOrientation,
    kNoDefaultPrefix
};
enum SpeedUnit {
    kLengthPerTime,
    kTimePerLength,
    kMetresPerSecond,
    kKmPerHour,
    kLostRate,
    kLengthPerLength,
    kVaried,
    kBadPlain
};

struct CompoundDatabase : DatabaseBuilder {
    CompoundDatabase() {
        CategoryNode& length = Category("Length");
        Unit(length, "metre", 1.0, "metre", "", 1);
        Unit(length, "kilometre", 1000.0, "metre");
        UnitNode& foot = Unit(length, "foot", 1.0, "metre");
        Variant(foot, "one", 0.3048, "metre", "");
        Variant(foot, "ten", 3.048, "metre", "");

        CategoryNode& time = Category("Time");
        Unit(time, "second", 1.0, "second", "", 1);
        Unit(time, "minute", 60.0, "second");
        Unit(time, "hour", 60.0, "minute");

        CategoryNode& speed = Category("Speed", 0);
        Combined(speed, "length per time", "Length", "Time", 1);
        Combined(speed, "time per length", "Time", "Length");
        Unit(speed, "m/s", 1.0, "length per time");
        Unit(speed, "km/h", 0.25, "m/s");
        Combined(speed, "lost rate", "Length", "Nothing");
        Combined(speed, "length per length", "Length", "Length");
        UnitNode& varied = Combined(speed, "varied", "", "");
        VariantNode& a = Variant(varied, "a", 1.0, "length per time", "");
        a.firstCategoryName = "Length";
        a.secondCategoryName = "Time";
        VariantNode& b = Variant(varied, "b", 1.0, "length per time", "");
        b.firstCategoryName = "Time";
        b.secondCategoryName = "Length";
        Unit(speed, "bad plain", 1.0, "Nowhere");

        CategoryNode& flow = Category("Flow", 0);
        Unit(flow, "l/s", 1.0, "l/s", "", 1);
        Unit(flow, "l/min", 0.5, "l/s");

        CategoryNode& mass = Category("Mass");
        UnitNode& gram = Unit(mass, "gram", 1.0, "", "", 1);
        Variant(gram, "unit", 1.0, "gram", "unit", 1);
        Variant(gram, "kilo", 1000.0, "gram", "unit");
        Unit(mass, "pound", 453.5, "gram", "");  // names the gram without a variant

        CategoryNode& density = Category("Linear density", 0);
        Combined(density, "mass per length", "Mass", "Length", 1);

        // Plain units of time per length, with the length per time unit second.
        CategoryNode& pace = Category("Pace", 0);
        Combined(pace, "time per length", "Time", "Length");
        Combined(pace, "length per time", "Length", "Time");
        Unit(pace, "s/m", 1.0, "s/m", "", 1);
        Unit(pace, "min/km", 0.06, "s/m");

        // Categories whose plain units have no orientation: the first combined
        // unit names a missing category, or has prefixes and no default one.
        CategoryNode& lost = Category("Lost orientation", 0);
        Combined(lost, "length per nothing", "Length", "Nothing");
        Combined(lost, "length per time", "Length", "Time");
        Unit(lost, "m/s", 1.0, "m/s", "", 1);
        CategoryNode& undecided = Category("No default prefix", 0);
        UnitNode& twoWays = Combined(undecided, "two ways", "", "");
        for (const char* name : {"a", "b"}) {
            VariantNode& variant = Variant(twoWays, name, 1.0, "m/s", "");
            variant.firstCategoryName = "Length";
            variant.secondCategoryName = "Time";
        }
        Combined(undecided, "length per time", "Length", "Time");
        Unit(undecided, "m/s", 1.0, "m/s", "", 1);
    }
};

// Input side: combined unit in, rows (first, second), value and amount; output
// side likewise. Rows select unit 0 (the component default) unless set.
ConversionFields Rates(int32_t category, UnitSelection in, UnitSelection out, double value,
                       double inputAmount, double outputAmount) {
    ConversionFields fields;
    fields.category = category;
    fields.input = in;
    fields.output = out;
    fields.inputFirst = fields.inputSecond = fields.outputFirst = fields.outputSecond = {0, -1};
    fields.inputValue = value;
    fields.inputAmount = inputAmount;
    fields.outputAmount = outputAmount;
    fields.outputValue = -7.0;  // what the output showed before
    return fields;
}

TEST(ConvertCompound, ComponentCategoriesFollowTheCombinedUnitOrItsVariant) {
    CompoundDatabase db;
    const UnitDatabase& d = db.db;
    auto pair = [&](UnitSelection selected) {
        ConversionFields fields = Rates(kSpeed, selected, selected, 1, 1, 1);
        const ComponentCategoryPair p = ComponentCategories(d, fields, ConversionSide::Input);
        return std::pair{p.first ? p.first->name : "-", p.second ? p.second->name : "-"};
    };
    using P = std::pair<std::string, std::string>;
    EXPECT_EQ(pair({kLengthPerTime, -1}), P("Length", "Time"));
    EXPECT_EQ(pair({kTimePerLength, -1}), P("Time", "Length"));
    EXPECT_EQ(pair({kMetresPerSecond, -1}), P("-", "-"));  // plain
    EXPECT_EQ(pair({kLostRate, -1}), P("Length", "-"));
    EXPECT_EQ(pair({kVaried, 1}), P("Time", "Length"));
    EXPECT_EQ(pair({kVaried, -1}), P("-", "-"));
    EXPECT_EQ(pair({99, -1}), P("-", "-"));
}

TEST(ConvertCompound, RatesBetweenCombinedUnits) {
    CompoundDatabase db;
    struct Case {
        const char* what;
        ConversionFields fields;
        double expected;
    } cases[] = {
        {"100 m per 2 s is 50 m per 1 s",
         Rates(kSpeed, {kLengthPerTime, -1}, {kLengthPerTime, -1}, 100, 2, 1), 50.0},
        {"100 m per 2 s is 100 m per 2 s",
         Rates(kSpeed, {kLengthPerTime, -1}, {kLengthPerTime, -1}, 100, 2, 2), 100.0},
        {"reciprocal: 100 m per 2 s is 0.02 s per m",
         Rates(kSpeed, {kLengthPerTime, -1}, {kTimePerLength, -1}, 100, 2, 1), 2.0 / 100.0},
        {"reciprocal through a variant's names",
         Rates(kSpeed, {kLengthPerTime, -1}, {kVaried, 1}, 100, 2, 1), 2.0 / 100.0},
        {"reciprocal back: 0.02 s per 1 m is 50 m per 1 s",
         Rates(kSpeed, {kTimePerLength, -1}, {kLengthPerTime, -1}, 0.02, 1, 1), 1.0 / 0.02},
        {"value 0 is a rate of 0",
         Rates(kSpeed, {kLengthPerTime, -1}, {kLengthPerTime, -1}, 0, 2, 1), 0.0},
        {"0 of anything per 1 s is 0 per 0 s",
         Rates(kSpeed, {kLengthPerTime, -1}, {kLengthPerTime, -1}, 100, 2, 0), 0.0},
    };
    for (Case& c : cases) {
        Recorder recorder;
        EXPECT_EQ(Bits(Convert(db.db, c.fields, recorder.Hooks())), Bits(c.expected)) << c.what;
        EXPECT_EQ(Bits(c.fields.outputValue), Bits(c.expected)) << c.what;
        EXPECT_EQ(recorder.Messages(), 0) << c.what;
        EXPECT_EQ(Bits(recorder.Shown()), Bits(c.expected)) << c.what;
    }
}

TEST(ConvertCompound, ComponentUnitsAndVariantsScaleTheRows) {
    CompoundDatabase db;
    // 36 km per 1 h in m per s: (1 * 36 * 1000) / (1 * 1 * 60 * 60).
    ConversionFields fields = Rates(kSpeed, {kLengthPerTime, -1}, {kLengthPerTime, -1}, 36, 1, 1);
    fields.inputFirst = {1, -1};
    fields.inputSecond = {2, -1};
    EXPECT_EQ(Convert(db.db, fields, {}), 10.0);

    // Output in feet (the "ten" variant) per minute: Fo1 = 3.048, Fo2 = 60.
    fields.outputFirst = {2, 1};
    fields.outputSecond = {1, -1};
    EXPECT_EQ(Bits(Convert(db.db, fields, {})), Bits((60.0 * 36000.0) / (3.048 * 3600.0)));

    // A component unit with variants but none selected: the row's start value,
    // unmultiplied, and no message.
    Recorder recorder;
    fields.outputFirst = {2, -1};
    EXPECT_EQ(Bits(Convert(db.db, fields, recorder.Hooks())),
              Bits((60.0 * 36000.0) / (1.0 * 3600.0)));
    EXPECT_EQ(recorder.Messages(), 0);

    // No component unit selected: that row is 1, not its start value.
    fields = Rates(kSpeed, {kLengthPerTime, -1}, {kLengthPerTime, -1}, 100, 4, 1);
    fields.inputFirst = {-1, -1};
    EXPECT_EQ(Convert(db.db, fields, {}), 1.0 / 4.0);
}

// In a component row a reference to a unit with variants always looks for the
// variant name: the pound names the gram without one, which in a simple
// conversion applies the gram's own factor but here matches nothing.
TEST(ConvertCompound, ComponentWalksAlwaysSearchTheVariants) {
    CompoundDatabase db;
    ConversionFields simple;
    simple.category = kMass;
    simple.input = {1, -1};
    simple.output = {0, 0};
    simple.inputValue = 2.0;
    EXPECT_EQ(Convert(db.db, simple, {}), 907.0);

    Recorder recorder;
    ConversionFields fields =
        Rates(kLinearDensity, {0, -1}, {0, -1}, 2.0, 1, 1);  // 2 lb per metre in g per metre
    fields.inputFirst = {1, -1};
    fields.outputFirst = {0, 0};
    EXPECT_EQ(Convert(db.db, fields, recorder.Hooks()), 1.0);  // Fi1 failed: 1
    EXPECT_EQ(recorder.Messages(), 1);
}

// Where no right answer exists the conversion says so once, in its own words,
// and shows no number: the output keeps what it showed, as on any failure.
TEST(ConvertCompound, NoAnswerIsSaidOnceAndShowsNoNumber) {
    CompoundDatabase db;
    struct Case {
        const char* what;
        ConversionFields fields;
        const char* message;
    } cases[] = {
        {"input amount 0", Rates(kSpeed, {kLengthPerTime, -1}, {kLengthPerTime, -1}, 100, 0, 1),
         kDivisionByZeroMessage},
        {"reciprocal of value 0",
         Rates(kSpeed, {kLengthPerTime, -1}, {kTimePerLength, -1}, 0, 2, 1),
         kDivisionByZeroMessage},
        {"combined to plain, amount 0",
         Rates(kSpeed, {kLengthPerTime, -1}, {kKmPerHour, -1}, 100, 0, 1), kDivisionByZeroMessage},
        {"reciprocal combined to plain, value 0",
         Rates(kSpeed, {kTimePerLength, -1}, {kKmPerHour, -1}, 0, 1, 1), kDivisionByZeroMessage},
        {"plain 0 to a reciprocal combined unit",
         Rates(kSpeed, {kKmPerHour, -1}, {kTimePerLength, -1}, 0, 1, 1), kDivisionByZeroMessage},
        {"categories in neither order",
         Rates(kSpeed, {kLengthPerTime, -1}, {kLengthPerLength, -1}, 100, 2, 1),
         kUnitsDoNotFitMessage},
        {"output names a missing category",
         Rates(kSpeed, {kLengthPerTime, -1}, {kLostRate, -1}, 100, 2, 1), kUnitsDoNotFitMessage},
        {"input half found, output combined",
         Rates(kSpeed, {kLostRate, -1}, {kLengthPerTime, -1}, 100, 2, 1), kUnitsDoNotFitMessage},
        {"half-found input to a plain unit",
         Rates(kSpeed, {kLostRate, -1}, {kMetresPerSecond, -1}, 100, 2, 1), kUnitsDoNotFitMessage},
        {"other categories to a plain unit",
         Rates(kSpeed, {kLengthPerLength, -1}, {kKmPerHour, -1}, 100, 2, 1), kUnitsDoNotFitMessage},
        {"plain unit to other categories",
         Rates(kSpeed, {kKmPerHour, -1}, {kLengthPerLength, -1}, 100, 2, 1), kUnitsDoNotFitMessage},
        {"no orientation: first combined unit names a missing category",
         Rates(kLostOrientation, {1, -1}, {2, -1}, 100, 2, 1), kUnitsDoNotFitMessage},
        {"no orientation: plain to combined", Rates(kLostOrientation, {2, -1}, {1, -1}, 100, 2, 1),
         kUnitsDoNotFitMessage},
        {"no orientation: first combined unit has no default prefix",
         Rates(kNoDefaultPrefix, {1, -1}, {2, -1}, 100, 2, 1), kUnitsDoNotFitMessage},
    };
    for (Case& c : cases) {
        Recorder recorder;
        EXPECT_EQ(Convert(db.db, c.fields, recorder.Hooks()), 1.0) << c.what;
        EXPECT_EQ(c.fields.outputValue, -7.0) << c.what;  // kept
        ASSERT_EQ(recorder.events.size(), 2u) << c.what;
        EXPECT_EQ(recorder.events[0].kind, Event::Message) << c.what;
        EXPECT_EQ(recorder.events[0].text, c.message) << c.what;
        EXPECT_EQ(recorder.events[0].caption, kAppName) << c.what;
        EXPECT_EQ(recorder.events[1].kind, Event::Write) << c.what;
        EXPECT_EQ(recorder.Shown(), -7.0) << c.what;
    }
    // Explicit mode says so and writes the fields as well.
    Recorder recorder;
    ConversionFields fields = cases[0].fields;
    EXPECT_EQ(Convert(db.db, fields, ExplicitConversion{db.db.categories[kSpeed].get(), {}, {}},
                      recorder.Hooks()),
              1.0);
    EXPECT_EQ(recorder.Messages(), 1);
    EXPECT_EQ(recorder.Writes(), 1);
}

// The plain units measure the orientation of the first combined unit; a
// combined unit the other way round converts to and from them through the
// reciprocal. 5 min per km is 12 km/h, and back.
TEST(ConvertCompound, ReciprocalCombinedUnitsAndPlainUnits) {
    CompoundDatabase db;
    // Speed's km/h is 0.25 m/s here, so 12 km/h = 3 m/s; 5 min per km = 0.3 s/m.
    struct Case {
        const char* what;
        ConversionFields fields;
        double expected;
    } cases[] = {
        {"5 min per 1 km to km/h", Rates(kSpeed, {kTimePerLength, -1}, {kKmPerHour, -1}, 5, 1, 1),
         1.0 / (0.3 * 0.25)},
        {"km/h to min per 1 km",
         Rates(kSpeed, {kKmPerHour, -1}, {kTimePerLength, -1}, 1.0 / (0.3 * 0.25), 1, 1), 5.0},
        {"through a combined unit's variant turned round",
         Rates(kSpeed, {kVaried, 1}, {kMetresPerSecond, -1}, 5, 1, 1), 1.0 / 0.3},
        {"plain units measuring a time per length: 0.2 km per 1 min in",
         Rates(kPace, {1, -1}, {3, -1}, 0.2, 1, 1), 5.0},
        {"plain units measuring a time per length: km per 1 min out",
         Rates(kPace, {3, -1}, {1, -1}, 5, 1, 1), 0.2},
        {"plain units measuring a time per length: same order",
         Rates(kPace, {0, -1}, {3, -1}, 5, 1, 1), 5.0},
    };
    for (Case& c : cases) {
        // Minutes in the time rows, kilometres in the length rows.
        for (UnitSelection* row : {&c.fields.inputFirst, &c.fields.inputSecond,
                                   &c.fields.outputFirst, &c.fields.outputSecond}) {
            *row = {1, -1};
        }
        Recorder recorder;
        const double result = Convert(db.db, c.fields, recorder.Hooks());
        EXPECT_NEAR(result, c.expected, 1e-12 * c.expected) << c.what;
        EXPECT_EQ(Bits(c.fields.outputValue), Bits(result)) << c.what;
        EXPECT_EQ(recorder.Messages(), 0) << c.what;
        EXPECT_EQ(recorder.Writes(), 1) << c.what;
    }
}

// Every result that was right before the reciprocal was added comes out bit
// for bit as the rate formulas give it, in their order of operations.
TEST(ConvertCompound, SameOrientationResultsKeepTheirBits) {
    CompoundDatabase db;
    // Rows: foot ("ten", 3.048 m) per hour in, foot per minute out; the
    // factors multiplied in the order the walks meet them.
    const double fi1 = 0.7 * 3.048 * 1.0, fi2 = 3.3 * 60.0 * 60.0 * 1.0;
    const double fo1 = 1.0 * 3.048 * 1.0, fo2 = 1.7 * 60.0 * 1.0;
    const double kmh = 1.0 * 0.25 * 1.0 * 1.0;  // km/h -> m/s -> length per time
    auto rows = [](ConversionFields fields) {
        fields.inputFirst = fields.outputFirst = {2, 1};
        fields.inputSecond = {2, -1};
        fields.outputSecond = {1, -1};
        return fields;
    };
    // The reciprocal output: hour per kilometre.
    ConversionFields turned =
        rows(Rates(kSpeed, {kLengthPerTime, -1}, {kVaried, 1}, 0.7, 3.3, 1.7));
    turned.outputFirst = {2, -1};
    turned.outputSecond = {1, -1};
    const double hours = 1.0 * 60.0 * 60.0 * 1.0, kilometres = 1.7 * 1000.0 * 1.0;
    struct Case {
        const char* what;
        ConversionFields fields;
        double expected;
    } cases[] = {
        {"combined to combined",
         rows(Rates(kSpeed, {kLengthPerTime, -1}, {kLengthPerTime, -1}, 0.7, 3.3, 1.7)),
         (fo2 * fi1) / (fo1 * fi2)},
        {"reciprocal combined to combined", turned, (kilometres * fi2) / (hours * fi1)},
        {"combined to plain",
         rows(Rates(kSpeed, {kLengthPerTime, -1}, {kKmPerHour, -1}, 0.7, 3.3, 1.7)),
         fi1 / (kmh * fi2)},
        {"plain to combined",
         rows(Rates(kSpeed, {kKmPerHour, -1}, {kLengthPerTime, -1}, 0.7, 3.3, 1.7)),
         0.7 * 0.25 * 1.0 * 1.0 * fo2 / fo1},
        {"plain to plain",
         rows(Rates(kSpeed, {kKmPerHour, -1}, {kMetresPerSecond, -1}, 0.7, 3.3, 1.7)),
         0.7 * 0.25 * 1.0 * 1.0 * 1.0 * 1.0 / (1.0 * 1.0 * 1.0 * 1.0 * 1.0)},
    };
    for (Case& c : cases) {
        Recorder recorder;
        EXPECT_EQ(Bits(Convert(db.db, c.fields, recorder.Hooks())), Bits(c.expected)) << c.what;
        EXPECT_EQ(recorder.Messages(), 0) << c.what;
    }
}

TEST(ConvertCompound, OneSidedAndPlainCases) {
    CompoundDatabase db;
    struct Case {
        const char* what;
        ConversionFields fields;
        double expected;
    } cases[] = {
        {"combined to plain: Fi1 / (R_out * Fi2)",
         Rates(kSpeed, {kLengthPerTime, -1}, {kKmPerHour, -1}, 100, 2, 1), 100.0 / (0.25 * 2.0)},
        {"plain to combined: R_in * Fo2 / Fo1",
         Rates(kSpeed, {kKmPerHour, -1}, {kLengthPerTime, -1}, 8, 1, 3), 8.0 * 0.25 * 3.0 / 1.0},
        {"plain to plain: R_in / R_out",
         Rates(kSpeed, {kKmPerHour, -1}, {kMetresPerSecond, -1}, 8, 1, 1), 8.0 * 0.25 / 1.0},
        {"a compound category of plain units only", Rates(kFlow, {1, -1}, {0, -1}, 10, 1, 1),
         10.0 * 0.5 / 1.0},
    };
    for (Case& c : cases) {
        Recorder recorder;
        EXPECT_EQ(Bits(Convert(db.db, c.fields, recorder.Hooks())), Bits(c.expected)) << c.what;
        EXPECT_EQ(Bits(c.fields.outputValue), Bits(c.expected)) << c.what;
        EXPECT_EQ(recorder.Messages(), 0) << c.what;
        EXPECT_EQ(recorder.Writes(), 1) << c.what;
    }
}

// The one-sided cases walk their plain side once for the stored value and once
// more for the returned one: a failing walk is reported twice, the second time
// after the result was written, and leaves the output field at 1.
TEST(ConvertCompound, OneSidedCasesWalkTwice) {
    CompoundDatabase db;
    Recorder recorder;
    ConversionFields fields = Rates(kSpeed, {kLengthPerTime, -1}, {kBadPlain, -1}, 100, 2, 1);
    EXPECT_EQ(Convert(db.db, fields, recorder.Hooks()), 50.0);
    ASSERT_EQ(recorder.events.size(), 3u);
    EXPECT_EQ(recorder.events[0].kind, Event::Message);
    EXPECT_EQ(recorder.events[1].kind, Event::Write);
    EXPECT_EQ(recorder.events[1].output, 50.0);
    EXPECT_EQ(recorder.events[2].kind, Event::Message);
    EXPECT_EQ(fields.outputValue, 1.0);

    // A combined unit with variants but none selected on the input side: no
    // component categories there, and its own walk fails.
    Recorder twice;
    fields = Rates(kSpeed, {kVaried, -1}, {kLengthPerTime, -1}, 100, 2, 4);
    EXPECT_EQ(Convert(db.db, fields, twice.Hooks()), 1.0 * 4.0 / 1.0);
    EXPECT_EQ(twice.Messages(), 2);

    // Explicit mode walks once and stores nothing.
    Recorder once;
    fields = Rates(kSpeed, {kLengthPerTime, -1}, {kBadPlain, -1}, 100, 2, 1);
    EXPECT_EQ(Convert(db.db, fields, ExplicitConversion{db.db.categories[kSpeed].get(), {}, {}},
                      once.Hooks()),
              50.0);
    EXPECT_EQ(once.Messages(), 1);
    EXPECT_EQ(once.Writes(), 0);
    EXPECT_EQ(fields.outputValue, 1.0);  // set by the failing walk
}

// Explicit mode never looks at the units it is given for a compound category.
TEST(ConvertCompound, ExplicitModeConvertsTheSelections) {
    CompoundDatabase db;
    const CategoryNode* speed = db.db.categories[kSpeed].get();
    Recorder recorder;
    ConversionFields fields = Rates(kSpeed, {kLengthPerTime, -1}, {kLengthPerTime, -1}, 100, 2, 1);
    ExplicitConversion target{speed,
                              {speed->units[kKmPerHour].get(), nullptr},
                              {speed->units[kTimePerLength].get(), nullptr}};
    EXPECT_EQ(Convert(db.db, fields, target, recorder.Hooks()), 50.0);
    EXPECT_EQ(fields.outputValue, -7.0);
    EXPECT_TRUE(recorder.events.empty());
}

}  // namespace
