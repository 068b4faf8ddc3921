// Compound conversion: the case table, the same-order and reciprocal rates,
// the silent failures, the component walks and the doubled one-sided walks.

#include <gtest/gtest.h>

#include <string>

#include "convert/compound.h"
#include "convert/conversion.h"
#include "convert_test_support.h"

namespace {

using convert_test::Bits;
using convert_test::DatabaseBuilder;
using convert_test::Event;
using convert_test::Recorder;

enum Category { kLength, kTime, kSpeed, kFlow, kMass, kLinearDensity };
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
        {"no matching order shows 1",
         Rates(kSpeed, {kLengthPerTime, -1}, {kLengthPerLength, -1}, 100, 2, 1), 1.0},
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

TEST(ConvertCompound, ZeroFactorsAndMixedComponentsFailSilently) {
    CompoundDatabase db;
    struct Case {
        const char* what;
        ConversionFields fields;
    } cases[] = {
        {"input amount 0", Rates(kSpeed, {kLengthPerTime, -1}, {kLengthPerTime, -1}, 100, 0, 1)},
        {"output amount 0", Rates(kSpeed, {kLengthPerTime, -1}, {kLengthPerTime, -1}, 100, 2, 0)},
        {"input value 0", Rates(kSpeed, {kLengthPerTime, -1}, {kLengthPerTime, -1}, 0, 2, 1)},
        {"output names a missing category",
         Rates(kSpeed, {kLengthPerTime, -1}, {kLostRate, -1}, 100, 2, 1)},
        {"input half found, output combined",
         Rates(kSpeed, {kLostRate, -1}, {kLengthPerTime, -1}, 100, 2, 1)},
    };
    for (Case& c : cases) {
        Recorder recorder;
        EXPECT_EQ(Convert(db.db, c.fields, recorder.Hooks()), 1.0) << c.what;
        EXPECT_EQ(c.fields.outputValue, -7.0) << c.what;  // kept
        EXPECT_EQ(recorder.Messages(), 0) << c.what;
        EXPECT_EQ(recorder.Writes(), 1) << c.what;
        EXPECT_EQ(recorder.Shown(), -7.0) << c.what;
    }
    // Explicit mode writes the fields on a failure as well.
    Recorder recorder;
    ConversionFields fields = cases[0].fields;
    EXPECT_EQ(Convert(db.db, fields, ExplicitConversion{db.db.categories[kSpeed].get(), {}, {}},
                      recorder.Hooks()),
              1.0);
    EXPECT_EQ(recorder.Writes(), 1);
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
        {"a half-found input still counts as combined",
         Rates(kSpeed, {kLostRate, -1}, {kMetresPerSecond, -1}, 100, 2, 1), 100.0 / (1.0 * 1.0)},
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
