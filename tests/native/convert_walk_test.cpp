// The walk to the default unit against a plain step-by-step version of it, on
// random small databases and step limits, and the exact edge of the limit.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "convert/category_index.h"
#include "convert/conversion.h"
#include "convert/walk.h"
#include "convert_test_support.h"

using namespace quillon;

namespace {

using convert_test::Bits;
using convert_test::DatabaseBuilder;
using convert_test::Recorder;

// The walk as plainly as it can be written: scan the whole unit list at every
// step, carry every variable over, stop only at the step limit.
WalkResult PlainWalk(const CategoryNode& category, const UnitNode* unit, const VariantNode* variant,
                     double start, WalkRule rule, int64_t limit) {
    double value = start;
    const UnitNode* u = unit;
    // A variant is only taken when the unit has variants; a variant passed for a unit without any
    // is ignored.
    const VariantNode* v = u && !u->variants.empty() ? variant : nullptr;
    // The start is scaled once by the unit's own factor, or by the chosen variant's factor. A unit
    // with variants but none chosen keeps the start unscaled.
    if (u && (u->variants.empty() || v)) value *= u->variants.empty() ? u->factor : v->factor;
    int32_t reached = 0;
    int64_t steps = 0;
    for (;;) {
        ++steps;
        // Each step is counted before it is tried, so a walk that matches its default on step
        // `limit` still completes. The plain walk has no other way to give up: a cycle or a
        // missing name spins here until the count passes the limit.
        if (steps > limit) return {false, 0.0};
        // `u` is only replaced by units found in the list, so it can be null only when the walk
        // started from a null unit.
        if (!u) return {true, value};
        const std::string* refUnit = nullptr;
        const std::string* refVariant = nullptr;
        if (u->variants.empty()) {
            refUnit = &u->refUnitName;
            refVariant = &u->refVariantName;
        } else if (v) {
            refUnit = &v->refUnitName;
            refVariant = &v->refVariantName;
        } else {
            // A unit with variants but no current variant has no relation to follow. The state
            // never changes, so the walk only ends at the limit.
            continue;
        }
        const VariantNode* matchedOfU = nullptr;
        // Every unit with the referenced name is applied in list order. With duplicate names the
        // factors of all of them multiply, and the last one becomes `u` and decides `reached`.
        for (const auto& w : category.units) {
            if (w->name != *refUnit) continue;
            u = w.get();
            matchedOfU = nullptr;
            // Under the Factor rule an empty variant name makes a unit with variants count by its
            // own factor. The Component rule always looks for a variant, even one named "".
            if (!w->variants.empty() && (rule == WalkRule::Component || !refVariant->empty())) {
                for (const auto& x : w->variants) {
                    if (x->name != *refVariant) continue;
                    // The default is reached only when both the unit and its matched variant are
                    // defaults. As with units, every variant of that name multiplies in and the
                    // last one decides.
                    reached = w->isDefault;
                    v = x.get();
                    matchedOfU = x.get();
                    value *= x->factor;
                    if (reached) reached = x->isDefault;
                }
            } else {
                value *= w->factor;
                reached = w->isDefault;
            }
        }
        // `reached` is zero at the start of each step, since any nonzero value returns here. A
        // step in which nothing matched therefore leaves it zero.
        if (reached) return {true, value};
        // `matchedOfU` belongs to the last matching unit only. If that unit has variants and none
        // matched, clearing `v` sends the next step into the endless `continue`.
        if (!u->variants.empty() && !matchedOfU) v = nullptr;
    }
}

// A category of a few units whose names, relations, variants, factors and
// default flags are drawn from small pools, so that duplicate names, missing
// names, cycles, several defaults and empty variant names all come up.
void AddRandomCategory(DatabaseBuilder& builder, std::mt19937& random) {
    const char* unitNames[] = {"a", "b", "c", "d", "e"};
    const char* refUnitNames[] = {"a", "b", "c", "d", "e", "missing"};
    const char* variantNames[] = {"k", "m", "n", ""};
    const char* refVariantNames[] = {"k", "m", "n", "", "q"};
    // The factors include a negative, a zero, one that overflows when multiplied (1e300) and one
    // that is not exact in binary. These make results such as infinity and negative zero come up,
    // so the bit comparison has to agree on them too.
    const double factors[] = {1.0, 2.0, 0.5, 3.0, 10.0, 0.1, -1.0, 1e300, 0.0, 7.0 / 3.0};
    auto pick = [&random](const auto& pool) {
        // Each draw picks a uniform index into the given pool; "missing" and "q" name no unit and
        // no variant.
        return pool[std::uniform_int_distribution<std::size_t>(0, std::size(pool) - 1)(random)];
    };
    auto chance = [&random](double p) { return std::bernoulli_distribution(p)(random); };

    CategoryNode& category = builder.Category("random");
    const int unitCount = std::uniform_int_distribution<int>(1, 6)(random);
    for (int i = 0; i < unitCount; ++i) {
        UnitNode& unit = builder.Unit(category, pick(unitNames), pick(factors), pick(refUnitNames),
                                      pick(refVariantNames), chance(0.3));
        // About 40% of units get one to three variants; the rest convert by their own factor.
        if (!chance(0.4)) continue;
        const int variantCount = std::uniform_int_distribution<int>(1, 3)(random);
        for (int j = 0; j < variantCount; ++j) {
            builder.Variant(unit, pick(variantNames), pick(factors), pick(refUnitNames),
                            pick(refVariantNames), chance(0.5));
        }
    }
}

void ExpectSameAsPlainWalk(const CategoryNode& category, int64_t limit, int seed) {
    const CategoryIndex index(category);
    for (const auto& unit : category.units) {
        // The leading nullptr covers selecting the unit without any variant.
        std::vector<const VariantNode*> variants{nullptr};
        for (const auto& variant : unit->variants) variants.push_back(variant.get());
        for (const VariantNode* variant : variants) {
            for (const WalkRule rule : {WalkRule::Factor, WalkRule::Component}) {
                const WalkResult plain = PlainWalk(category, unit.get(), variant, 3.0, rule, limit);
                const WalkResult fast = WalkToDefault(index, unit.get(), variant, 3.0, rule, limit);
                ASSERT_EQ(fast.completed, plain.completed)
                    << "seed " << seed << " limit " << limit << " unit " << unit->id;
                // A failed walk's value is not compared; only completion must agree.
                if (plain.completed) {
                    ASSERT_EQ(Bits(fast.value), Bits(plain.value))
                        << "seed " << seed << " limit " << limit << " unit " << unit->id;
                }
            }
        }
    }
}

TEST(ConvertWalk, MatchesThePlainWalkOnRandomCategories) {
    // Each seed seeds its own generator, so a failing seed reported in a message can be run again
    // alone.
    for (int seed = 0; seed < 3000; ++seed) {
        std::mt19937 random(seed);
        DatabaseBuilder builder;
        AddRandomCategory(builder, random);
        // Small limits cut walks that would still complete; 64 exceeds the
        // number of states of these categories, so it decides like 100000.
        for (const int64_t limit : {1, 2, 3, 4, 6, 9, 64}) {
            ExpectSameAsPlainWalk(*builder.db.categories[0], limit, seed);
        }
    }
}

TEST(ConvertWalk, MatchesThePlainWalkAtTheRealLimit) {
    for (int seed = 0; seed < 8; ++seed) {
        // The offset keeps these eight categories apart from the ones the first test draws.
        std::mt19937 random(seed + 100000);
        DatabaseBuilder builder;
        AddRandomCategory(builder, random);
        ExpectSameAsPlainWalk(*builder.db.categories[0], kWalkStepLimit, seed);
    }
}

// Convert in both modes against the plain quotient of two plain walks: value,
// messages and output field. (64 steps decide like 100000 here, see above.)
TEST(ConvertWalk, ConvertMatchesPlainWalksOnRandomCategories) {
    for (int seed = 0; seed < 400; ++seed) {
        std::mt19937 random(seed + 5000);
        DatabaseBuilder builder;
        AddRandomCategory(builder, random);
        const CategoryNode& category = *builder.db.categories[0];
        std::vector<UnitSelection> choices;
        for (const auto& unit : category.units) {
            // A variant of -1 selects the unit alone, like the nullptr choice above.
            choices.push_back({unit->id, -1});
            for (const auto& variant : unit->variants) choices.push_back({unit->id, variant->id});
        }
        for (const UnitSelection& in : choices) {
            for (const UnitSelection& out : choices) {
                const UnitChoice inChoice{FindUnit(&category, in.unit),
                                          FindVariant(FindUnit(&category, in.unit), in.variant)};
                const UnitChoice outChoice{FindUnit(&category, out.unit),
                                           FindVariant(FindUnit(&category, out.unit), out.variant)};
                const WalkResult plainIn =
                    PlainWalk(category, inChoice.unit, inChoice.variant, 2.5, WalkRule::Factor, 64);
                const WalkResult plainOut = PlainWalk(category, outChoice.unit, outChoice.variant,
                                                      1.0, WalkRule::Factor, 64);
                // For example, if the input walk gives 5.0 and the output walk fails, the result
                // is 5.0 / 1.0 = 5.0, with one message expected.
                const double expected = (plainIn.completed ? plainIn.value : 1.0) /
                                        (plainOut.completed ? plainOut.value : 1.0);
                // Each failed walk counts as one message, so from zero to two.
                const int messages = !plainIn.completed + !plainOut.completed;

                Recorder recorder;
                ConversionFields fields;
                fields.category = 0;
                fields.input = in;
                fields.output = out;
                fields.inputValue = 2.5;
                ASSERT_EQ(Bits(Convert(builder.db, fields, recorder.Hooks())), Bits(expected))
                    << "seed " << seed;
                ASSERT_EQ(recorder.Messages(), messages) << "seed " << seed;
                ASSERT_EQ(Bits(fields.outputValue), Bits(expected)) << "seed " << seed;

                Recorder explicitRecorder;
                // -7.0 is planted to see whether the explicit form writes the output field. The
                // test expects it unchanged without messages and 1.0 with them.
                fields.outputValue = -7.0;
                ASSERT_EQ(Bits(Convert(builder.db, fields,
                                       ExplicitConversion{&category, inChoice, outChoice},
                                       explicitRecorder.Hooks())),
                          Bits(expected))
                    << "seed " << seed;
                ASSERT_EQ(explicitRecorder.Messages(), messages) << "seed " << seed;
                ASSERT_EQ(fields.outputValue, messages ? 1.0 : -7.0) << "seed " << seed;
            }
        }
    }
}

// A walk that never repeats a state runs into the limit exactly: a chain that
// reaches the default on step 100000 completes, one a step longer fails.
TEST(ConvertWalk, StopsAtTheStepLimitOnAChainThatNeverRepeats) {
    DatabaseBuilder builder;
    CategoryNode& category = builder.Category("long");
    // Units u0 to u(limit) each point to the next with factor 1. A default unit with factor 2 that
    // points to itself then ends the chain.
    const int chainLength = static_cast<int>(kWalkStepLimit) + 1;
    for (int i = 0; i < chainLength; ++i) {
        builder.Unit(category, "u" + std::to_string(i), 1.0, "u" + std::to_string(i + 1));
    }
    builder.Unit(category, "u" + std::to_string(chainLength), 2.0,
                 "u" + std::to_string(chainLength), "", 1);
    const CategoryIndex index(category);

    // From u1, reaching the default takes exactly kWalkStepLimit steps, so the walk completes with
    // 1.5 × 2 = 3.0.
    const WalkResult fromSecond =
        WalkToDefault(index, category.units[1].get(), nullptr, 1.5, WalkRule::Factor);
    EXPECT_TRUE(fromSecond.completed);
    EXPECT_EQ(fromSecond.value, 3.0);

    // From u0 one more step is needed, which passes the limit.
    EXPECT_FALSE(
        WalkToDefault(index, category.units[0].get(), nullptr, 1.5, WalkRule::Factor).completed);
}

TEST(ConvertWalk, CycleAndMissingNameFailLongBeforeTheLimit) {
    DatabaseBuilder builder;
    CategoryNode& category = builder.Category("c");
    // The default unit relates to itself and is never met by the cycle or by "lost".
    builder.Unit(category, "base", 1.0, "base", "", 1);
    for (int i = 0; i < 1000; ++i) {
        // Units 0..999 relate to the next, the last back to the first: a cycle
        // that never meets the default.
        builder.Unit(category, "c" + std::to_string(i), 2.0, "c" + std::to_string((i + 1) % 1000));
    }
    // "nowhere" is a name no unit has.
    builder.Unit(category, "lost", 1.0, "nowhere");
    const CategoryIndex index(category);

    // Index 5 is "c4", since "base" comes first in the list.
    const WalkResult cycle =
        WalkToDefault(index, category.units[5].get(), nullptr, 1.0, WalkRule::Factor);
    EXPECT_FALSE(cycle.completed);
    EXPECT_EQ(cycle.steps, 1000);  // back at the start after one round

    const WalkResult missing =
        WalkToDefault(index, category.units.back().get(), nullptr, 1.0, WalkRule::Factor);
    EXPECT_FALSE(missing.completed);
    // A name that matches nothing is a failure on the very first step.
    EXPECT_EQ(missing.steps, 1);
}

}  // namespace
