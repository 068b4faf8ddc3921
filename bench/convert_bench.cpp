// How long conversions take: a typical one, a long chain, failing walks in a
// large category, and the results list of a very large category.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "convert/category_index.h"
#include "convert/conversion.h"
#include "convert/results_list.h"
#include "convert/walk.h"
#include "tests/native/convert_test_support.h"

using namespace quillon;

namespace {

using convert_test::DatabaseBuilder;

// A length-like category: the metre with 20 prefixes, and 40 other units that
// relate to one of them or to each other.
void BuildTypicalCategory(DatabaseBuilder& build) {
    CategoryNode& category = build.Category("Length");
    UnitNode& metre = build.Unit(category, "metre (m)", 1.0, "", "", 1);
    build.Variant(metre, "-", 1.0, "metre (m)", "-", 1);
    for (int i = 1; i < 20; ++i) {
        build.Variant(metre, "prefix " + std::to_string(i), 1.0 / i, "metre (m)", "-");
    }
    for (int i = 0; i < 40; ++i) {
        if (i % 2 == 0) {
            build.Unit(category, "unit " + std::to_string(i), 0.3048 * i + 1, "metre (m)",
                       "prefix " + std::to_string(1 + i % 19));
        } else {
            build.Unit(category, "unit " + std::to_string(i), 3.0, "unit " + std::to_string(i - 1));
        }
    }
}

ConversionFields Selection(int32_t in, int32_t inVariant, int32_t out, int32_t outVariant) {
    ConversionFields fields;
    fields.category = 0;
    fields.input = {in, inVariant};
    fields.output = {out, outVariant};
    fields.inputValue = 3.0;
    return fields;
}

// What the main window does on every edit: one current-selection conversion,
// indexing the category afresh.
void TypicalConversion(benchmark::State& state) {
    DatabaseBuilder build;
    BuildTypicalCategory(build);
    const UnitDatabase& db = build.db;
    ConversionFields fields = Selection(40, -1, 0, 5);  // unit 39 to a prefix of the metre
    for (auto _ : state) benchmark::DoNotOptimize(Convert(db, fields, {}));
}
BENCHMARK(TypicalConversion)->Repetitions(5)->ReportAggregatesOnly(true);

// Twenty relations from the first unit of the chain to the default, in a
// category of 1000 units.
void ChainOfTwentyRelations(benchmark::State& state) {
    DatabaseBuilder build;
    CategoryNode& category = build.Category("Chain");
    for (int i = 0; i < 20; ++i) {
        build.Unit(category, "link " + std::to_string(i), 1.5, "link " + std::to_string(i + 1));
    }
    build.Unit(category, "link 20", 1.0, "link 20", "", 1);
    for (int i = 21; i < 1000; ++i)
        build.Unit(category, "other " + std::to_string(i), 2.0, "link 20");
    ConversionFields fields = Selection(0, -1, 20, -1);
    for (auto _ : state) benchmark::DoNotOptimize(Convert(build.db, fields, {}));
}
BENCHMARK(ChainOfTwentyRelations)->Repetitions(5)->ReportAggregatesOnly(true);

// 1000 units: a default, a unit naming a unit that does not exist, and the
// rest relating round a cycle that never meets the default.
void BuildFailingCategory(DatabaseBuilder& build) {
    CategoryNode& category = build.Category("Failing");
    build.Unit(category, "base", 1.0, "base", "", 1);
    build.Unit(category, "lost", 2.0, "no such unit");
    for (int i = 0; i < 998; ++i) {
        build.Unit(category, "cycle " + std::to_string(i), 1.0001,
                   "cycle " + std::to_string((i + 1) % 998));
    }
}

class CountingSink : public MessageSink {
   public:
    void ShowMessage(const std::string&, const std::string&) override { ++count; }
    int64_t count = 0;
};

void FailingWalkMissingReference(benchmark::State& state) {
    DatabaseBuilder build;
    BuildFailingCategory(build);
    const UnitDatabase& db = build.db;
    CountingSink sink;
    ConversionFields fields = Selection(1, -1, 0, -1);
    for (auto _ : state) benchmark::DoNotOptimize(Convert(db, fields, {&sink, nullptr, nullptr}));
    if (sink.count != static_cast<int64_t>(state.iterations())) state.SkipWithError("no failure");
}
BENCHMARK(FailingWalkMissingReference)->Repetitions(5)->ReportAggregatesOnly(true);

void FailingWalkCycle(benchmark::State& state) {
    DatabaseBuilder build;
    BuildFailingCategory(build);
    const UnitDatabase& db = build.db;
    CountingSink sink;
    ConversionFields fields = Selection(2, -1, 0, -1);
    for (auto _ : state) benchmark::DoNotOptimize(Convert(db, fields, {&sink, nullptr, nullptr}));
    if (sink.count != static_cast<int64_t>(state.iterations())) state.SkipWithError("no failure");
}
BENCHMARK(FailingWalkCycle)->Repetitions(5)->ReportAggregatesOnly(true);

// The same cycle walked the plain way: every step scans the unit list, and
// only the step limit ends the walk. For comparison.
void FailingWalkCyclePlainScan(benchmark::State& state) {
    DatabaseBuilder build;
    BuildFailingCategory(build);
    const UnitDatabase& db = build.db;
    const CategoryNode& category = *db.categories[0];
    for (auto _ : state) {
        const UnitNode* unit = category.units[2].get();
        double value = 1.0;
        for (int64_t step = 0; step < kWalkStepLimit; ++step) {
            for (const auto& candidate : category.units) {
                if (candidate->name == unit->refUnitName) {
                    value *= candidate->factor;
                    unit = candidate.get();
                }
            }
        }
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(FailingWalkCyclePlainScan)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

// 10,000 entries: 5000 units without variants and 500 units with 10 variants
// each, relating in short chains to the default.
void BuildLargeCategory(DatabaseBuilder& build) {
    CategoryNode& category = build.Category("Large");
    UnitNode& base = build.Unit(category, "base", 1.0, "", "", 1);
    build.Variant(base, "unit", 1.0, "base", "unit", 1);
    for (int v = 1; v < 10; ++v) {
        build.Variant(base, "prefix " + std::to_string(v), v * 10.0, "base", "unit");
    }
    for (int i = 1; i < 5500; ++i) {
        const std::string name = "unit " + std::to_string(i);
        const int target = i / 3;  // chains of about log3(i) relations
        const std::string targetName = target == 0 ? "base" : "unit " + std::to_string(target);
        const bool targetHasVariants = target == 0 || target % 11 == 0;
        const std::string targetVariant = targetHasVariants ? "prefix 3" : "";
        if (i % 11 != 0) {
            build.Unit(category, name, 1.0 + i % 7, targetName, targetVariant);
            continue;
        }
        UnitNode& unit = build.Unit(category, name, 1.0, "", "");
        for (int v = 0; v < 10; ++v) {
            const std::string variantName = v == 3 ? "prefix 3" : "variant " + std::to_string(v);
            build.Variant(unit, variantName, 2.0 + v, targetName, targetVariant);
        }
    }
}

int CountEntries(const CategoryNode& category) {
    int entries = 0;
    for (const auto& unit : category.units) {
        entries += unit->variants.empty() ? 1 : unit->variantCount();
    }
    return entries;
}

void ResultsListOfTenThousandEntries(benchmark::State& state) {
    DatabaseBuilder build;
    BuildLargeCategory(build);
    const UnitDatabase& db = build.db;
    state.counters["entries"] = CountEntries(*db.categories[0]);
    ConversionFields fields = Selection(7, -1, 0, 0);
    CountingSink sink;
    std::size_t listed = 0;
    for (auto _ : state) {
        const ResultsOutcome outcome = BuildResultsList(db, fields, "", {&sink, nullptr, nullptr});
        listed = outcome.list.entries.size();
        benchmark::DoNotOptimize(outcome.list.entries.data());
    }
    if (sink.count != 0) state.SkipWithError("a walk failed");
    state.counters["listed"] = static_cast<double>(listed);
}
BENCHMARK(ResultsListOfTenThousandEntries)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One current-selection conversion in that category, which indexes its 10,000
// names afresh: what the main window pays per edit there.
void SingleConversionInTenThousandEntries(benchmark::State& state) {
    DatabaseBuilder build;
    BuildLargeCategory(build);
    const UnitDatabase& db = build.db;
    ConversionFields fields = Selection(4000, -1, 0, 0);
    for (auto _ : state) benchmark::DoNotOptimize(Convert(db, fields, {}));
}
BENCHMARK(SingleConversionInTenThousandEntries)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
