// The list of all results: which entries, their values and lines, the filter
// and the three text lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/results_list.h"
#include "convert_test_support.h"

namespace {

using convert_test::DatabaseBuilder;
using convert_test::Recorder;

struct LengthDatabase : DatabaseBuilder {
    LengthDatabase() {
        CategoryNode& c = Category("Length");
        UnitNode& metre = Unit(c, "metre", 1.0, "", "", 1);
        Variant(metre, "one", 1.0, "metre", "one", 1);
        Variant(metre, "kilo", 1000.0, "metre", "one");
        Variant(metre, "milli", 0.001, "metre", "one");
        Unit(c, "inch", 0.0254, "metre", "one");
        Unit(c, "Mile", 1609.344, "metre", "one");
        Unit(c, "lost", 1.0, "nowhere");
        Category("Speed", 0);
    }
};

ConversionFields Input(int32_t category, int32_t unit, int32_t variant, double value) {
    ConversionFields fields;
    fields.category = category;
    fields.input = {unit, variant};
    fields.inputValue = value;
    fields.outputValue = 42.0;
    return fields;
}

std::vector<std::string> Lines(const ResultsList& list) {
    std::vector<std::string> lines;
    for (const ResultEntry& entry : list.entries) lines.push_back(FormatResultEntry(entry));
    return lines;
}

TEST(ConvertResultsList, ListsEveryVariantAndEveryPlainUnit) {
    LengthDatabase db;
    Recorder recorder;
    ConversionFields fields = Input(0, 0, 1, 1000.0);  // 1000 kilometres
    const ResultsOutcome outcome = BuildResultsList(db.db, fields, "", recorder.Hooks());
    ASSERT_EQ(outcome.status, ResultsStatus::Built);
    const std::vector<std::string> expected = {
        "1E+006  - one - metre", "1000  - kilo - metre", "1E+009  - milli - metre",
        "3.93701E+007  inch",    "621.371  Mile",        "1E+006  lost",
    };
    EXPECT_EQ(Lines(outcome.list), expected);
    EXPECT_EQ(outcome.list.entries[3].value, 1000.0 * 1000.0 * 1.0 / (0.0254 * 1.0));
    EXPECT_EQ(outcome.list.headerLine, "1000 kilo metre =");
    EXPECT_EQ(outcome.list.categoryLine, "Category selected: Length");
    EXPECT_EQ(outcome.list.countLine, "Found: 6 items");
    // Only the failing walk (into "lost") touched the output value; nothing was written.
    EXPECT_EQ(recorder.Messages(), 1);
    EXPECT_EQ(recorder.Writes(), 0);
    EXPECT_EQ(fields.outputValue, 1.0);
}

TEST(ConvertResultsList, FilterMatchesUnitOrVariantNamesCaseSensitively) {
    LengthDatabase db;
    struct Case {
        const char* filter;
        std::vector<std::string> units;  // "variant/unit" or "unit"
        const char* countLine;
    } cases[] = {
        {"met", {"one/metre", "kilo/metre", "milli/metre"}, "Found: 3 items"},
        {"kil", {"kilo/metre"}, "Found: 1 item"},
        {"i", {"kilo/metre", "milli/metre", "inch", "Mile"}, "Found: 4 items"},
        {"mil", {"milli/metre"}, "Found: 1 item"},
        {"M", {"Mile"}, "Found: 1 item"},
        {"xyz", {}, "Found no items"},
    };
    for (const Case& c : cases) {
        ConversionFields fields = Input(0, 1, -1, 1.0);
        const ResultsOutcome outcome = BuildResultsList(db.db, fields, c.filter, {});
        std::vector<std::string> units;
        for (const ResultEntry& entry : outcome.list.entries) {
            units.push_back(entry.variantName.empty() ? entry.unitName
                                                      : entry.variantName + "/" + entry.unitName);
        }
        EXPECT_EQ(units, c.units) << c.filter;
        EXPECT_EQ(outcome.list.countLine, c.countLine) << c.filter;
        EXPECT_EQ(outcome.list.headerLine, "1 inch") << c.filter;
    }
}

TEST(ConvertResultsList, NoCategoryCompoundOrNoInputUnit) {
    LengthDatabase db;
    ConversionFields fields = Input(7, 0, 0, 1.0);
    EXPECT_EQ(BuildResultsList(db.db, fields, "", {}).status, ResultsStatus::NoCategory);
    fields = Input(1, 0, 0, 1.0);
    EXPECT_EQ(BuildResultsList(db.db, fields, "", {}).status, ResultsStatus::Compound);

    fields = Input(0, -1, -1, 2.5);
    const ResultsOutcome empty = BuildResultsList(db.db, fields, "", {});
    EXPECT_EQ(empty.status, ResultsStatus::Built);
    EXPECT_TRUE(empty.list.entries.empty());
    EXPECT_EQ(empty.list.countLine, "Found no items");
    EXPECT_EQ(empty.list.headerLine, "2.5 ");
}

// A value reached through a factor that is not a number is never shown as
// one: NaN, an infinite factor (which would give a finite 0 on the output
// side), either side, directly or further along the way.
TEST(ConvertResultsList, ValuesThatAreNotNumbersSaySo) {
    UnitDatabase db;
    test_database::AddNonFiniteLength(db);
    const std::vector<std::string> fromMetre = {
        "1  metre",
        "39.3701  inch",
        "not a number  broken",
        "not a number  endless",
        "not a number  via broken",
        "2  - fine - gauge",
        "not a number  - lost - gauge",
    };
    Recorder recorder;
    ConversionFields fields = Input(0, 0, -1, 1.0);
    ResultsOutcome outcome = BuildResultsList(db, fields, "", recorder.Hooks());
    EXPECT_EQ(Lines(outcome.list), fromMetre);
    EXPECT_EQ(outcome.list.countLine, "Found: 7 items");
    EXPECT_EQ(recorder.Messages(), 0);

    // From a unit that is not a number, nothing is.
    for (int32_t unit : {2, 3, 4}) {
        SCOPED_TRACE(unit);
        fields = Input(0, unit, -1, 1.0);
        outcome = BuildResultsList(db, fields, "", recorder.Hooks());
        ASSERT_EQ(outcome.list.entries.size(), 7u);
        for (const ResultEntry& entry : outcome.list.entries) {
            EXPECT_FALSE(entry.isNumber) << entry.unitName;
            EXPECT_TRUE(FormatResultEntry(entry).starts_with("not a number  ")) << entry.unitName;
        }
    }
}

TEST(ConvertResultsList, RowsForASpreadsheetAreValueTabUnitAndCrLf) {
    const struct {
        ResultEntry entry;
        const char* row;
    } cases[] = {
        {{"metre", "", 1e6}, "1E+006\tmetre\r\n"},
        {{"gauge", "fine", 0.5}, "0.5\tfine - gauge\r\n"},
        {{"broken", "", 0.0, false}, "not a number\tbroken\r\n"},
        {{"gauge", "lost", 1.0, false}, "not a number\tlost - gauge\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatResultRow(c.entry), c.row);
}

// The results window rebuilds into one outcome on every keystroke: each build
// gives what a fresh one gives, and nothing of the build before it.
TEST(ConvertResultsList, RebuildingIntoAKeptOutcomeGivesWhatAFreshBuildGives) {
    LengthDatabase db;
    ConversionFields fields = Input(0, 0, 1, 2.0);
    ResultsOutcome kept;
    BuildResultsList(db.db, fields, "", {}, kept);
    ASSERT_EQ(kept.list.entries.size(), 6u);
    for (const char* filter : {"i", "", "nothing"}) {
        BuildResultsList(db.db, fields, filter, {}, kept);
        const ResultsOutcome fresh = BuildResultsList(db.db, fields, filter, {});
        EXPECT_EQ(kept.status, fresh.status) << filter;
        EXPECT_EQ(Lines(kept.list), Lines(fresh.list)) << filter;
        EXPECT_EQ(kept.list.countLine, fresh.list.countLine) << filter;
        EXPECT_EQ(kept.list.headerLine, fresh.list.headerLine) << filter;
    }
    fields = Input(7, 0, 0, 1.0);
    BuildResultsList(db.db, fields, "", {}, kept);
    EXPECT_EQ(kept.status, ResultsStatus::NoCategory);
    EXPECT_TRUE(kept.list.entries.empty());
    EXPECT_TRUE(kept.list.countLine.empty());
}

}  // namespace
