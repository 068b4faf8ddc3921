// The list of all results: which entries, their values and lines, the filter
// and the three text lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/category_name_text.h"
#include "convert/results_list.h"
#include "convert_test_support.h"

using namespace quillon;

namespace {

using convert_test::Bits;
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

// Speed (category 2): its plain units are lengths per time, as its first
// combined unit says; "time per length" is the other way round. Rates
// (category 3) has combined units only.
struct SpeedDatabase : DatabaseBuilder {
    SpeedDatabase() {
        CategoryNode& length = Category("Length");
        Unit(length, "metre", 1.0, "metre", "", 1);
        Unit(length, "mile", 1609.344, "metre");
        CategoryNode& time = Category("Time");
        Unit(time, "second", 1.0, "second", "", 1);
        Unit(time, "hour", 3600.0, "second");
        CategoryNode& speed = Category("Speed", 0);
        Combined(speed, "length per time", "Length", "Time");             // 0
        Unit(speed, "metre per second", 1.0, "metre per second", "", 1);  // 1
        UnitNode& kmh = Unit(speed, "km per hour", 1.0, "", "");          // 2, by its variants
        Variant(kmh, "km/h", 1.0 / 3.6, "metre per second", "", 1);
        Variant(kmh, "km/min", 60.0 / 3.6, "metre per second", "");
        Combined(speed, "time per length", "Time", "Length");  // 3
        CategoryNode& rates = Category("Rates", 0);
        Combined(rates, "length per time", "Length", "Time");
    }
};

// The fields as the main window holds them for a combined input: value first
// units per amount second units.
ConversionFields CombinedInput(int32_t unit, int32_t first, int32_t second, double value,
                               double amount) {
    ConversionFields fields = Input(2, unit, -1, value);
    fields.inputFirst = {first, -1};
    fields.inputSecond = {second, -1};
    fields.inputAmount = amount;
    fields.output = {3, -1};
    fields.outputFirst = {1, -1};
    fields.outputSecond = {0, -1};
    fields.outputAmount = 5.0;
    return fields;
}

// A compound category lists its plain units (each variant of one with
// variants), never its combined units, from a plain input or from a combined
// one read through its rows either way round; what the main window's output
// side holds does not matter, and nothing is written to it.
TEST(ConvertResultsList, ACompoundCategoryListsItsPlainUnitsFromAnyInput) {
    SpeedDatabase db;
    struct Case {
        const char* input;
        ConversionFields fields;
        std::vector<std::string> lines;
        const char* header;
    };
    ConversionFields plain = CombinedInput(2, -1, -1, 36.0, 1.0);
    plain.input.variant = 0;  // 36 km/h
    const Case cases[] = {
        {"36 km/h",
         plain,
         {"10  metre per second", "36  - km/h - km per hour", "0.6  - km/min - km per hour"},
         "36 km/h km per hour ="},
        {"36 mile per 1 hour",
         CombinedInput(0, 1, 1, 36.0, 1.0),
         {"16.0934  metre per second", "57.9364  - km/h - km per hour",
          "0.965606  - km/min - km per hour"},
         "36 mile per 1 hour ="},
        {"1 hour per 60 mile",
         CombinedInput(3, 1, 1, 1.0, 60.0),
         {"26.8224  metre per second", "96.5606  - km/h - km per hour",
          "1.60934  - km/min - km per hour"},
         "1 hour per 60 mile ="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        Recorder recorder;
        ConversionFields fields = c.fields;
        ResultsOutcome outcome;
        BuildCompoundResultsList(db.db, fields, "", recorder.Hooks(), outcome);
        ASSERT_EQ(outcome.status, ResultsStatus::Built);
        EXPECT_EQ(Lines(outcome.list), c.lines);
        EXPECT_EQ(outcome.list.headerLine, c.header);
        EXPECT_EQ(outcome.list.categoryLine, "Category selected: Speed");
        EXPECT_EQ(outcome.list.countLine, "Found: 3 items");
        EXPECT_EQ(recorder.events.size(), 0u);
        EXPECT_EQ(fields.outputValue, 42.0);
    }
    // Full precision: 36 miles an hour in metres a second.
    ResultsOutcome outcome;
    ConversionFields fields = CombinedInput(0, 1, 1, 36.0, 1.0);
    BuildCompoundResultsList(db.db, fields, "", {}, outcome);
    ASSERT_EQ(outcome.list.entries.size(), 3u);
    EXPECT_EQ(FormatResultRow(outcome.list.entries[0]), "16.09344\tmetre per second\r\n");

    // The filter as for a simple category: a unit's name lists its variants.
    BuildCompoundResultsList(db.db, fields, "per hour", {}, outcome);
    EXPECT_EQ(outcome.list.countLine, "Found: 2 items");
    BuildCompoundResultsList(db.db, fields, "min", {}, outcome);
    EXPECT_EQ(Lines(outcome.list), (std::vector<std::string>{"0.965606  - km/min - km per hour"}));
    BuildCompoundResultsList(db.db, fields, "time", {}, outcome);
    EXPECT_EQ(outcome.list.countLine, "Found no items");
}

// An input without an answer (an amount of 0) makes no number in any line, and
// the user is told once, not once a line.
TEST(ConvertResultsList, ACompoundInputWithoutAnAnswerIsSaidOnceAndListsNoNumbers) {
    SpeedDatabase db;
    Recorder recorder;
    ConversionFields fields = CombinedInput(0, 1, 1, 36.0, 0.0);
    ResultsOutcome outcome;
    BuildCompoundResultsList(db.db, fields, "", recorder.Hooks(), outcome);
    ASSERT_EQ(outcome.list.entries.size(), 3u);
    for (const ResultEntry& entry : outcome.list.entries) {
        EXPECT_FALSE(entry.isNumber) << entry.unitName;
        EXPECT_TRUE(FormatResultEntry(entry).starts_with("not a number  ")) << entry.unitName;
    }
    ASSERT_EQ(recorder.Messages(), 1);
    EXPECT_EQ(recorder.events[0].text, kDivisionByZeroMessage);
}

// Which categories the list serves: simple ones, and compound ones with a
// plain unit; a compound category of combined units only gives no list.
TEST(ConvertResultsList, ACompoundCategoryWithoutAPlainUnitHasNothingToList) {
    SpeedDatabase db;
    const bool serves[] = {true, true, true, false};
    for (int32_t id = 0; id < 4; ++id) {
        EXPECT_EQ(ResultsListServes(*FindCategory(db.db, id)), serves[id]) << id;
    }
    ConversionFields fields = Input(3, 0, -1, 1.0);
    ResultsOutcome outcome;
    BuildCompoundResultsList(db.db, fields, "", {}, outcome);
    EXPECT_EQ(outcome.status, ResultsStatus::Compound);
    fields = Input(9, 0, -1, 1.0);
    BuildCompoundResultsList(db.db, fields, "", {}, outcome);
    EXPECT_EQ(outcome.status, ResultsStatus::NoCategory);
}

// A row carries the value with 15 significant digits, as the main window shows
// values, while the line shows six.
TEST(ConvertResultsList, RowsForASpreadsheetAreValueTabUnitAndCrLf) {
    const struct {
        ResultEntry entry;
        const char* row;
    } cases[] = {
        {{"metre", "", 1e6}, "1000000\tmetre\r\n"},
        {{"metre", "", 1e20}, "1e+020\tmetre\r\n"},
        {{"mile", "", 1.0 / 1.609344}, "0.621371192237334\tmile\r\n"},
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

// The one-pass search of a category's names: a unit is found by its own name
// or any variant's, once, in list order; a part never matches across two names.
TEST(ConvertResultsList, TheNameTextFindsEachUnitWithANameContainingThePart) {
    LengthDatabase db;  // metre (one, kilo, milli), inch, Mile, lost
    const CategoryNameText text(*db.db.categories[0]);
    const struct {
        std::string part;
        bool answered;
        std::vector<int32_t> units;
    } cases[] = {
        {"m", true, {0}},        // metre and milli: metre once
        {"ilo", true, {0}},      // a variant's name only
        {"i", true, {0, 1, 2}},  // kilo, milli, inch, Mile
        {"Mile", true, {2}},     // a whole name
        {"etre", true, {0}},     // at a name's end
        {"eo", true, {}},        // "metre" then "one": not across names
        {"ch", true, {1}},       // ... but inside one
        {"lost", true, {3}},     // the last unit
        {"x", true, {}},        {"", false, {}}, {std::string("e\0o", 3), false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        std::vector<int32_t> units{99};
        EXPECT_EQ(text.UnitsContaining(c.part, units), c.answered);
        EXPECT_EQ(units, c.units);
    }
    CategoryNode empty;
    std::vector<int32_t> units;
    EXPECT_TRUE(CategoryNameText(empty).UnitsContaining("a", units));
    EXPECT_TRUE(units.empty());
}

// What a list shows, to compare one build with another.
std::vector<std::string> Shown(const ResultsOutcome& outcome) {
    std::vector<std::string> shown = Lines(outcome.list);
    shown.push_back(outcome.list.headerLine);
    shown.push_back(outcome.list.countLine);
    return shown;
}

// A window's keystrokes and input changes over kept work: every build lists,
// says and reports exactly what a fresh build does, whether the filter grows
// (the last matches are narrowed), shrinks or changes, and whatever the input.
TEST(ConvertResultsList, KeptWorkGivesWhatAFreshBuildGives) {
    struct Step {
        int32_t unit;
        int32_t variant;
        double value;
        const char* filter;
    };
    LengthDatabase lengths;
    UnitDatabase nonFinite;
    test_database::AddNonFiniteLength(nonFinite);
    const struct {
        const char* name;
        const UnitDatabase& db;
        std::vector<Step> steps;
    } runs[] = {
        {"lengths",
         lengths.db,
         {{0, 1, 2.0, ""},
          {0, 1, 2.0, "i"},
          {0, 1, 2.0, "il"},
          {0, 1, 2.0, "ill"},
          {0, 1, 2.0, "il"},
          {0, 1, 2.0, "me"},
          {0, 1, 2.0, "met"},
          {0, 2, 2.0, "metr"},
          {1, -1, 2.0, "metr"},
          {1, -1, 3.0, "metr"},
          {1, -1, 3.0, "xmetr"},
          {1, -1, 3.0, "o"},
          {1, -1, 3.0, "lo"},
          {-1, -1, 3.0, "lo"},
          {-1, -1, 3.0, "lost"},
          {4, -1, 3.0, "lost"}}},
        {"factors that are not numbers",
         nonFinite,
         {{3, -1, 1.0, ""},
          {3, -1, 1.0, "e"},
          {0, -1, 1.0, "e"},
          {0, -1, 1.0, "en"},
          {5, 1, 1.0, "en"},
          {5, 0, 1.0, ""}}},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        ResultsWork work;
        ResultsOutcome kept;
        for (const Step& step : run.steps) {
            SCOPED_TRACE(step.filter);
            Recorder keptMessages;
            Recorder freshMessages;
            ConversionFields keptFields = Input(0, step.unit, step.variant, step.value);
            ConversionFields freshFields = keptFields;
            BuildResultsList(run.db, keptFields, step.filter, keptMessages.Hooks(), kept, work);
            const ResultsOutcome fresh =
                BuildResultsList(run.db, freshFields, step.filter, freshMessages.Hooks());
            EXPECT_EQ(Shown(kept), Shown(fresh));
            EXPECT_EQ(keptMessages.Messages(), freshMessages.Messages());
            EXPECT_EQ(Bits(keptFields.outputValue), Bits(freshFields.outputValue));
        }
    }
}

// The store changes under kept work only when its owner lets it: after
// Forget, or while a message of the build was open (which keeps nothing).
// The next build then lists the store as it is now, renamed units included,
// although the filter only grew.
TEST(ConvertResultsList, KeptWorkDoesNotOutliveAChangeOfTheStore) {
    const auto lines = [](const UnitDatabase& db, const std::string& filter, ResultsWork& work) {
        ConversionFields fields = Input(0, 1, -1, 1.0);
        ResultsOutcome outcome;
        BuildResultsList(db, fields, filter, {}, outcome, work);
        return Lines(outcome.list);
    };
    const struct {
        const char* name;
        const char* before;  // "o" lists "lost", whose walk fails with a message
        const char* after;
        bool forget;
    } cases[] = {
        {"forgotten after the change", "in", "inc", true},
        {"changed while the build's message was open", "o", "oo", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LengthDatabase db;
        ResultsWork work;
        lines(db.db, c.before, work);
        db.db.categories[0]->units[2]->name = "Mincher Moo";
        if (c.forget) work.Forget();
        ResultsWork none;
        const std::vector<std::string> now = lines(db.db, c.after, none);
        ASSERT_TRUE(now.back().ends_with("  Mincher Moo"));
        EXPECT_EQ(lines(db.db, c.after, work), now);
    }
    // Another store object is another store, whatever its ids and input.
    LengthDatabase first;
    LengthDatabase second;
    second.db.categories[0]->units[2]->name = "Mincher Moo";
    ResultsWork work;
    lines(first.db, "in", work);
    ResultsWork none;
    EXPECT_EQ(lines(second.db, "inc", work), lines(second.db, "inc", none));
}

}  // namespace
