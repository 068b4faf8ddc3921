// qvx convert naming units as a person at a terminal does: by symbol, by a
// prefixed unit's name, by the name without its symbol; and the hint it gives
// for a name that matches nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert_test_support.h"
#include "store/qvx_file.h"
#include "tests/native/qvx_run.h"
#include "tests/native/store_test_support.h"

using namespace quillon;

namespace {

using qvx_test::QvxRun;
using qvx_test::RunQvx;
using store_test::ScratchFolder;

QvxRun ConvertFactory(const ScratchFolder& folder, const std::vector<std::string>& selection) {
    std::vector<std::string> args = {"convert", FACTORY_DATABASE_PATH};
    args.insert(args.end(), selection.begin(), selection.end());
    return RunQvx(folder, args);
}

TEST(QvxUnitNames, ShortNamesPickTheUnitAndVariantTheyStandFor) {
    ScratchFolder folder;
    struct Case {
        std::vector<std::string> args;
        const char* out;
    } cases[] = {
        // A prefixed variant by symbol and by its full name: metre with its
        // kilometre variant.
        {{"--category", "Length", "--value", "1", "--from", "mi", "--to", "km"}, "1.609344\n"},
        {{"--category", "Length", "--value", "1", "--from", "mi", "--to", "kilometre (km)"},
         "1.609344\n"},
        {{"--category", "Length", "--value", "1", "--from", "mile", "--to", "kilometre"},
         "1.609344\n"},
        // The unit's own symbol means the unit itself, not a prefixed variant.
        {{"--category", "Length", "--value", "1", "--from", "km", "--to", "m"}, "1000\n"},
        {{"--category", "Length", "--value", "2", "--from", "ft", "--to", "cm"}, "60.96\n"},
        {{"--category", "Temperature", "--value", "100", "--from", "°C", "--to", "°F"}, "212\n"},
        // Exact full names work as before, and a variant option still applies.
        {{"--category", "Length", "--value", "1", "--from", "mile (mi)", "--to", "metre (m)",
          "--to-variant", "kilometre (km)"},
         "1.609344\n"},
        {{"--category", "Volume", "--value", "1", "--from", "gal US", "--to", "L"},
         "3.785411784\n"},
    };
    for (const Case& c : cases) {
        const QvxRun run = ConvertFactory(folder, c.args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.out) << c.args[5] << " to " << c.args[7];
    }
}

// A user's database may give two units one symbol.
TEST(QvxUnitNames, AShortNameOfSeveralUnitsIsRefusedWithTheirNames) {
    convert_test::DatabaseBuilder b;
    CategoryNode& length = b.Category("Length");
    b.Unit(length, "metre (m)", 1.0, "metre (m)", "", 1);
    b.Unit(length, "pica (pc)", 0.0042333, "metre (m)");
    b.Unit(length, "parsec (pc)", 3.0857e16, "metre (m)");
    ScratchFolder folder;
    const std::string file = folder.File("length.qvx");
    ASSERT_EQ(WriteDatabase(b.db, file), 1);

    const QvxRun run = RunQvx(folder, {"convert", file, "--category", "Length", "--value", "1",
                                       "--from", "pc", "--to", "m"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("'pc' names more than one input unit in category 'Length': "
                           "'pica (pc)' or 'parsec (pc)'; give the full name"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(RunQvx(folder, {"convert", file, "--category", "Length", "--value", "1", "--from",
                              "parsec", "--to", "m"})
                  .out,
              "3.0857e+016\n");
}

TEST(QvxUnitNames, ANameThatMatchesNothingGetsTheClosestNames) {
    ScratchFolder folder;
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--category", "Length", "--from", "kilometer", "--to", "m"},
         "no input unit named 'kilometer' in category 'Length'; did you mean 'kilometre (km)'"},
        {{"--category", "Length", "--from", "m", "--to", "Mile"},
         "no output unit named 'Mile' in category 'Length'; did you mean 'mile (mi)'"},
        {{"--category", "Volume", "--from", "liter", "--to", "m³"},
         "no input unit named 'liter' in category 'Volume'; did you mean 'litre (L)'"},
        {{"--category", "Lenght", "--from", "m", "--to", "km"},
         "no category named 'Lenght'; did you mean 'Length'"},
        {{"--category", "Length", "--from", "metre (m)", "--from-variant", "kilometer", "--to",
          "m"},
         "the unit 'metre (m)' has no variant named 'kilometer'; did you mean 'kilometre (km)'"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--value", "1"});
        const QvxRun run = ConvertFactory(folder, args);
        EXPECT_EQ(run.status, 2) << c.says;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}

// A unit whose prefix list defaults to another variant: its symbol still
// means the unit's own variant, not the default prefix.
TEST(QvxUnitNames, AUnitSymbolMeansItsOwnVariantWhateverTheDefault) {
    convert_test::DatabaseBuilder b;
    CategoryNode& length = b.Category("Length");
    // The category's base is the metre's kilometre variant.
    UnitNode& metre = b.Unit(length, "metre (m)", 1.0, "metre (m)", "kilometre (km)", 1);
    b.Variant(metre, "kilometre (km)", 1.0, "metre (m)", "kilometre (km)", 1);
    b.Variant(metre, "metre (m)", 0.001, "metre (m)", "kilometre (km)");
    ScratchFolder folder;
    const std::string file = folder.File("length.qvx");
    ASSERT_EQ(WriteDatabase(b.db, file), 1);

    struct Case {
        const char* from;
        const char* to;
        const char* out;
    } cases[] = {
        {"km", "m", "1000\n"},
        {"m", "km", "0.001\n"},
        {"metre (m)", "m", "1000\n"},  // the full unit name: the default prefix, as before
    };
    for (const Case& c : cases) {
        const QvxRun run = RunQvx(folder, {"convert", file, "--category", "Length", "--value", "1",
                                           "--from", c.from, "--to", c.to});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.out) << c.from << " to " << c.to;
    }
}

}  // namespace
