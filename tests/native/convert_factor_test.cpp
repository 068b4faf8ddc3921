// Factor conversion through Convert: both modes, the relation rules, failing
// walks and what is written to the window's fields.

#include <gtest/gtest.h>

#include <string>

#include "convert/conversion.h"
#include "convert_test_support.h"

using namespace quillon;

namespace {

using convert_test::Bits;
using convert_test::DatabaseBuilder;
using convert_test::Event;
using convert_test::Recorder;

// D is the default (factor 1, relating to itself), E = 10 D, F = 2 E.
struct DefCategory : DatabaseBuilder {
    DefCategory() {
        CategoryNode& c = Category("Steps");
        Unit(c, "D", 1.0, "D", "", 1);
        Unit(c, "E", 10.0, "D");
        Unit(c, "F", 2.0, "E");
        Unit(c, "Lost", 3.0, "Nowhere");
        Unit(c, "Loop1", 2.0, "Loop2");
        Unit(c, "Loop2", 2.0, "Loop1");
    }
};

ConversionFields Select(int32_t category, int32_t in, int32_t out, double value) {
    ConversionFields fields;
    fields.category = category;
    fields.input.unit = in;
    fields.output.unit = out;
    fields.inputValue = value;
    fields.outputValue = -7.0;  // whatever the output showed before
    return fields;
}

TEST(ConvertFactor, WorkedExampleAndDirections) {
    DefCategory db;
    struct Case {
        int32_t in, out;
        double value, expected;
    } cases[] = {
        {2, 0, 3.0, 60.0},               // 3 F = 60 D
        {0, 2, 60.0, 3.0},               // 60 D = 3 F
        {1, 2, 4.0, 2.0},                // 4 E = 2 F
        {0, 0, 5.0, 5.0},                // the default to itself
        {2, 2, 0.7, 0.7 * 20.0 / 20.0},  // a unit to itself: value * P / P
    };
    for (const Case& c : cases) {
        Recorder recorder;
        ConversionFields fields = Select(0, c.in, c.out, c.value);
        const double result = Convert(db.db, fields, recorder.Hooks());
        EXPECT_EQ(Bits(result), Bits(c.expected)) << c.in << " -> " << c.out;
        EXPECT_EQ(Bits(fields.outputValue), Bits(c.expected));
        ASSERT_EQ(recorder.events.size(), 1u);  // one write, no message
        EXPECT_EQ(recorder.events[0].kind, Event::Write);
        EXPECT_EQ(Bits(recorder.events[0].output), Bits(c.expected));
    }
}

// The default unit's own relation is always followed and its factor counted:
// a default of factor 2 relating to itself makes every conversion through it
// count that 2 on each pass.
TEST(ConvertFactor, DefaultUnitsOwnRelationIsFollowed) {
    DatabaseBuilder db;
    CategoryNode& c = db.Category("Odd");
    db.Unit(c, "D", 2.0, "D", "", 1);
    db.Unit(c, "E", 10.0, "D");
    db.Unit(c, "G", 1.0, "H", "", 1);  // a second default, relating onwards
    db.Unit(c, "H", 3.0, "D");

    struct Case {
        int32_t in, out;
        double expected;
    } cases[] = {
        {0, 0, 1.0},               // 1*2*2 / (1*2*2)
        {1, 0, 10.0 * 2.0 / 4.0},  // E: 1*10*2, D: 1*2*2
        {0, 1, 4.0 / 20.0},
        {2, 0, 1.0 * 3.0 * 2.0 / 4.0},  // G is flagged but walks on to H, then D
    };
    for (const Case& c : cases) {
        ConversionFields fields = Select(0, c.in, c.out, 1.0);
        EXPECT_EQ(Bits(Convert(db.db, fields, {})), Bits(c.expected)) << c.in << " -> " << c.out;
    }
}

TEST(ConvertFactor, FailingSidesShowTheMessageAndCountAsOne) {
    DefCategory db;
    struct Case {
        const char* what;
        int32_t in, out;
        double value;
        int messages;
        double expected;
    } cases[] = {
        {"input names a missing unit", 3, 2, 5.0, 1, 1.0 / 20.0},
        {"output names a missing unit", 2, 3, 5.0, 1, 5.0 * 20.0},
        {"both sides fail", 3, 4, 5.0, 2, 1.0},
        {"input in a cycle", 4, 0, 5.0, 1, 1.0},
        {"output in a cycle", 1, 5, 5.0, 1, 50.0},
    };
    for (const Case& c : cases) {
        Recorder recorder;
        ConversionFields fields = Select(0, c.in, c.out, c.value);
        EXPECT_EQ(Bits(Convert(db.db, fields, recorder.Hooks())), Bits(c.expected)) << c.what;
        EXPECT_EQ(recorder.Messages(), c.messages) << c.what;
        EXPECT_EQ(Bits(fields.outputValue), Bits(c.expected)) << c.what;
        // Messages come while converting, the write at the end.
        ASSERT_FALSE(recorder.events.empty());
        EXPECT_EQ(recorder.events.back().kind, Event::Write) << c.what;
        EXPECT_EQ(recorder.Writes(), 1) << c.what;
        for (const Event& event : recorder.events) {
            if (event.kind != Event::Message) continue;
            EXPECT_EQ(event.text, "No default value find! Please redefine unit value.");
            EXPECT_EQ(event.caption, "Quillon Unit Converter");
        }
    }
}

TEST(ConvertFactor, ExplicitModeStoresNothingButAFailureSetsTheOutputToOne) {
    DefCategory db;
    const CategoryNode* category = db.db.categories[0].get();
    auto unit = [&](int i) { return category->units[i].get(); };

    Recorder recorder;
    ConversionFields fields = Select(-1, -1, -1, 3.0);
    ExplicitConversion target{category, {unit(2), nullptr}, {unit(0), nullptr}};
    EXPECT_EQ(Convert(db.db, fields, target, recorder.Hooks()), 60.0);
    EXPECT_EQ(fields.outputValue, -7.0);
    EXPECT_TRUE(recorder.events.empty());

    target.output.unit = unit(3);
    EXPECT_EQ(Convert(db.db, fields, target, recorder.Hooks()), 60.0);  // 3*2*10 / 1
    EXPECT_EQ(fields.outputValue, 1.0);
    EXPECT_EQ(recorder.Messages(), 1);
    EXPECT_EQ(recorder.Writes(), 0);
}

TEST(ConvertFactor, NoCategoryGivesOneAndWritesTheFieldsInBothModes) {
    DefCategory db;
    Recorder recorder;
    ConversionFields fields = Select(5, 0, 0, 3.0);
    EXPECT_EQ(Convert(db.db, fields, recorder.Hooks()), 1.0);
    EXPECT_EQ(fields.outputValue, -7.0);
    EXPECT_EQ(recorder.Writes(), 1);

    EXPECT_EQ(Convert(db.db, fields, ExplicitConversion{}, recorder.Hooks()), 1.0);
    EXPECT_EQ(recorder.Writes(), 2);
}

// A category without units, or no unit selected: each side is its start value.
TEST(ConvertFactor, MissingUnitsLeaveTheStartValues) {
    DatabaseBuilder db;
    db.Category("Empty");
    ConversionFields fields = Select(0, -1, -1, 42.5);
    EXPECT_EQ(Convert(db.db, fields, {}), 42.5);
}

// Units with variants: each variant carries the relation; the unit's own
// relation is never used for it.
struct PrefixCategory : DatabaseBuilder {
    PrefixCategory() {
        CategoryNode& c = Category("Length");
        UnitNode& metre = Unit(c, "metre", 99.0, "nowhere", "", 1);
        Variant(metre, "kilo", 1000.0, "metre", "", 0);
        Variant(metre, "plain", 1.0, "metre", "plain", 1);
        Variant(metre, "milli", 0.001, "metre", "plain", 0);
        Variant(metre, "mega", 1000.0, "metre", "kilo", 0);
        Unit(c, "inch", 25.4, "metre", "milli");
        Unit(c, "hand", 4.0, "inch");
        Unit(c, "bare", 5.0, "metre");  // names the unit, no variant
        UnitNode& odd = Unit(c, "odd", 1.0, "metre", "", 0);
        Variant(odd, "x", 2.0, "metre", "kilo", 1);
    }
};

TEST(ConvertFactor, VariantsCarryTheRelations) {
    PrefixCategory db;
    struct Case {
        const char* what;
        UnitSelection in, out;
        int messages;
        double expected;
    } cases[] = {
        {"milli to the default variant", {0, 2}, {0, 1}, 0, 0.001},
        {"inch to the default variant", {1, -1}, {0, 1}, 0, 25.4 * 0.001},
        {"hand to inch", {2, -1}, {1, -1}, 0, 4.0 * 25.4 * 0.001 / (25.4 * 0.001)},
        {"default variant to milli", {0, 1}, {0, 2}, 0, 1.0 / 0.001},
        // "kilo" relates to the metre with no variant named: the metre's own
        // factor is applied and, the metre being the default unit, the walk ends.
        {"kilo counts the unit's own factor", {0, 0}, {0, 1}, 0, 1000.0 * 99.0},
        {"a relation naming the unit alone", {3, -1}, {0, 1}, 0, 5.0 * 99.0},
        // mega -> kilo of the default unit: kilo is not the default variant, so
        // the walk goes on from kilo to the metre itself.
        {"mega goes on from kilo", {0, 3}, {0, 1}, 0, 1000.0 * 1000.0 * 99.0},
        {"a default variant of another unit is no end", {4, 0}, {0, 1}, 0, 2.0 * 1000.0 * 99.0},
        {"no variant selected fails", {0, -1}, {0, 1}, 1, 1.0},
        {"a variant position that does not exist fails", {0, 9}, {0, 1}, 1, 1.0},
    };
    for (const Case& c : cases) {
        Recorder recorder;
        ConversionFields fields;
        fields.category = 0;
        fields.input = c.in;
        fields.output = c.out;
        fields.inputValue = 1.0;
        EXPECT_EQ(Bits(Convert(db.db, fields, recorder.Hooks())), Bits(c.expected)) << c.what;
        EXPECT_EQ(recorder.Messages(), c.messages) << c.what;
    }
}

TEST(ConvertFactor, ReferenceToANonDefaultUnitWithVariantsAndNoVariantNameFails) {
    DatabaseBuilder db;
    CategoryNode& c = db.Category("c");
    db.Unit(c, "base", 1.0, "base", "", 1);
    UnitNode& pre = db.Unit(c, "pre", 7.0, "base");
    db.Variant(pre, "v", 3.0, "base", "");
    db.Unit(c, "a", 2.0, "pre");  // names pre without a variant: pre is no default

    Recorder recorder;
    ConversionFields fields = Select(0, 2, 0, 1.0);
    EXPECT_EQ(Convert(db.db, fields, recorder.Hooks()), 1.0);
    EXPECT_EQ(recorder.Messages(), 1);
}

// Every unit of the referenced name is applied in list order; the last one is
// the one the walk goes on from, and decides whether the default is reached.
TEST(ConvertFactor, EveryUnitOfTheReferencedNameIsApplied) {
    DatabaseBuilder db;
    CategoryNode& c = db.Category("Twins");
    db.Unit(c, "base", 1.0, "base", "", 1);
    db.Unit(c, "twin", 3.0, "base");
    db.Unit(c, "twin", 5.0, "base");
    db.Unit(c, "start", 2.0, "twin");
    db.Unit(c, "late", 1.0, "late2");
    db.Unit(c, "late2", 7.0, "base", "", 1);  // a default that is not last of its name
    db.Unit(c, "late2", 11.0, "base");
    db.Unit(c, "stuck", 1.0, "gone");
    db.Unit(c, "gone", 2.0, "base", "", 1);
    db.Unit(c, "gone", 4.0, "nowhere");  // the last of its name leads nowhere

    struct Case {
        const char* what;
        int32_t in;
        int messages;
        double expected;
    } cases[] = {
        {"both twins multiply, then base ends it", 3, 0, 2.0 * 3.0 * 5.0 * 1.0},
        {"a later non-default of the name overrules", 4, 0, 1.0 * 7.0 * 11.0 * 1.0},
        {"the last of the name leads on", 7, 1, 1.0},
    };
    for (const Case& c : cases) {
        Recorder recorder;
        ConversionFields fields = Select(0, c.in, 0, 1.0);
        EXPECT_EQ(Bits(Convert(db.db, fields, recorder.Hooks())), Bits(c.expected)) << c.what;
        EXPECT_EQ(recorder.Messages(), c.messages) << c.what;
    }
}

TEST(ConvertFactor, ReachingTheDefaultUnitNeedsItsDefaultVariant) {
    DatabaseBuilder db;
    CategoryNode& c = db.Category("c");
    UnitNode& base = db.Unit(c, "base", 1.0, "", "", 1);
    db.Variant(base, "one", 1.0, "base", "one", 1);
    db.Variant(base, "ten", 10.0, "base", "one", 0);
    UnitNode& other = db.Unit(c, "other", 1.0, "", "", 0);
    db.Variant(other, "flagged", 3.0, "base", "ten", 1);  // default variant of a non-default unit

    ConversionFields fields = Select(0, 1, 0, 1.0);
    fields.input.variant = 0;
    fields.output.variant = 0;
    // flagged: 3; into ten (not the default variant): 10; ten -> one: 1.
    EXPECT_EQ(Convert(db.db, fields, {}), 30.0);
}

// Names match byte for byte, so the index must see what the editors wrote
// since the last conversion.
TEST(ConvertFactor, SeesNamesChangedBetweenConversions) {
    DefCategory db;
    ConversionFields fields = Select(0, 2, 0, 3.0);
    EXPECT_EQ(Convert(db.db, fields, {}), 60.0);
    db.db.categories[0]->units[1]->name = "E2";  // F now names a missing unit
    Recorder recorder;
    EXPECT_EQ(Convert(db.db, fields, recorder.Hooks()), 1.0);
    EXPECT_EQ(recorder.Messages(), 1);
    db.db.categories[0]->units[3]->name = "E";  // "Lost" renamed: F -> 3 * Nowhere
    EXPECT_EQ(Convert(db.db, fields, recorder.Hooks()), 1.0);
    db.db.categories[0]->units[3]->refUnitName = "D";
    EXPECT_EQ(Convert(db.db, fields, recorder.Hooks()), 3.0 * 2.0 * 3.0);
}

// A cache kept over several conversions is dropped once a message has been
// shown: the user may have changed the store while the box was open.
TEST(ConvertFactor, CacheIsDroppedAfterAMessage) {
    DefCategory db;
    struct RenamingSink : MessageSink {
        UnitNode* unit = nullptr;
        void ShowMessage(const std::string&, const std::string&) override {
            if (unit) unit->name = "Nowhere";
        }
    } sink;
    sink.unit = db.db.categories[0]->units[1].get();  // E becomes "Nowhere"
    ConversionCache cache;
    ConversionHooks hooks{&sink, nullptr, &cache};

    ConversionFields fields = Select(0, 3, 0, 1.0);
    EXPECT_EQ(Convert(db.db, fields, hooks), 1.0);  // Lost fails; E renamed meanwhile
    sink.unit = nullptr;
    db.db.categories[0]->units[1]->refUnitName = "D";
    // Lost -> "Nowhere" (the renamed E, 10) -> D: found only by a fresh index.
    EXPECT_EQ(Convert(db.db, fields, hooks), 3.0 * 10.0);
}

TEST(ConvertFactor, LowerCaseTemperatureConvertsByFactors) {
    DatabaseBuilder db;
    CategoryNode& c = db.Category("temperature");
    db.Unit(c,
            "Celsius(\xB0"
            "C)",
            1.0,
            "Celsius(\xB0"
            "C)",
            "", 1);
    db.Unit(c,
            "Fahrenheit (\xB0"
            "F)",
            2.0,
            "Celsius(\xB0"
            "C)");
    ConversionFields fields = Select(0, 0, 1, 100.0);
    EXPECT_EQ(Convert(db.db, fields, {}), 50.0);
}

TEST(ConvertFactor, ZeroOutputProductIsNotGuarded) {
    DatabaseBuilder db;
    CategoryNode& c = db.Category("c");
    db.Unit(c, "base", 1.0, "base", "", 1);
    db.Unit(c, "zero", 0.0, "base");
    ConversionFields fields = Select(0, 0, 1, 2.0);
    EXPECT_EQ(Convert(db.db, fields, {}), std::numeric_limits<double>::infinity());
}

}  // namespace
