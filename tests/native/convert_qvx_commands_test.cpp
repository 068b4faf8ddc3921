// qvx convert, all and check, run on small databases written for each test.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "convert/non_finite_values.h"
#include "convert_test_support.h"
#include "store/qvx_file.h"
#include "tests/native/qvx_run.h"
#include "tests/native/store_test_support.h"

using namespace quillon;

namespace {

using convert_test::DatabaseBuilder;
using store_test::ReadBytes;
using store_test::ScratchFolder;

using qvx_test::QvxRun;
using qvx_test::RunQvx;

// Overlapping matches are counted, because each search resumes one past the last hit: Count("aaa",
// "aa") is 2. An empty part would match at every position and give the text's size plus one.
int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The exact text the commands print on stderr when a unit's chain of "Equal to" relations fails;
// the tests count it to check that a failure is reported once (or twice) and not once per step.
const std::string kWalkFailed = "No default value find! Please redefine unit value.";
// Split into two literals so the hex escape ends before the following 'C', which is itself a hex
// digit and would otherwise be read into the same escape.
const std::string kCelsius =
    "Celsius(\xB0"
    "C)";
// Split for the same reason as kCelsius: 'F' is a hex digit and would be swallowed by the escape.
const std::string kFahrenheit =
    "Fahrenheit (\xB0"
    "F)";
// 'R' is not a hex digit, so this split only keeps the three scale names written alike.
const std::string kRankine =
    "Rankine (\xB0"
    "R)";

// Steps (D, E = 10 D, F = 2 E, a prefixed unit, a broken unit), Temperature,
// Length and Time, and a compound Speed.
struct Fixture {
    // The trailing 1 on a unit or combined unit marks the category's default. E = 10 D and F = 2
    // E, so one F is 20 D. "big" has two variants, of which "huge" is the default. "Lost", "lost
    // degree" and "broken" point at "Nowhere", so their walks fail. All temperature units have
    // factor 1, yet the tests expect real scale results (100 Celsius gives 212 Fahrenheit), so
    // those come from the scale names rather than the factors.
    Fixture() {
        DatabaseBuilder b;
        CategoryNode& steps = b.Category("Steps");
        b.Unit(steps, "D", 1.0, "D", "", 1);
        b.Unit(steps, "E", 10.0, "D");
        b.Unit(steps, "F", 2.0, "E");
        UnitNode& big = b.Unit(steps, "big", 1.0, "D");
        b.Variant(big, "one", 1e10, "D", "");
        b.Variant(big, "huge", 1e20, "D", "", 1);
        b.Unit(steps, "Lost", 3.0, "Nowhere");

        CategoryNode& temperature = b.Category("Temperature");
        b.Unit(temperature, kCelsius, 1.0, kCelsius, "", 1);
        b.Unit(temperature, kFahrenheit, 1.0, kCelsius);
        b.Unit(temperature, "kelvin (K)", 1.0, kCelsius);
        b.Unit(temperature, kRankine, 1.0, kCelsius);
        b.Unit(temperature, "millikelvin (mK)", 0.001, "kelvin (K)");
        b.Unit(temperature, "lost degree", 1.0, "Nowhere");

        CategoryNode& length = b.Category("Length");
        b.Unit(length, "metre", 1.0, "metre", "", 1);
        b.Unit(length, "kilometre", 1000.0, "metre");
        CategoryNode& time = b.Category("Time");
        b.Unit(time, "second", 1.0, "second", "", 1);
        b.Unit(time, "hour", 3600.0, "second");

        // The 0 makes Speed a compound category: its combined units pair Length with Time. "mass
        // per time" names a category the fixture never creates, which later gives the "Cannot
        // convert" answer.
        CategoryNode& speed = b.Category("Speed", 0);
        b.Combined(speed, "length per time", "Length", "Time", 1);
        b.Combined(speed, "time per length", "Time", "Length");
        b.Unit(speed, "m/s", 1.0, "length per time");
        b.Unit(speed, "broken", 1.0, "Nowhere");
        b.Combined(speed, "mass per time", "Mass", "Time");

        file = folder.File("fixture.qvx");
        // The database is written before any command runs. Every test that uses Fixture passes
        // folder and file to RunQvx.
        EXPECT_EQ(WriteDatabase(b.db, file), 1);
    }

    ScratchFolder folder;
    std::string file;
};

TEST(ConvertQvxCommands, ConvertPrintsTheOutputField) {
    Fixture f;
    struct Case {
        std::vector<std::string> args;
        const char* out;
    } cases[] = {
        {{"--category", "Steps", "--value", "3", "--from", "F", "--to", "D"}, "60\n"},
        {{"--category", "Steps", "--value", "60", "--from", "D", "--to", "F"}, "3\n"},
        // The variant given, else the unit's default variant.
        {{"--category", "Steps", "--value", "2", "--from", "big", "--from-variant", "one", "--to",
          "D"},
         "20000000000\n"},
        {{"--category", "Steps", "--value", "1", "--from", "big", "--to", "D"}, "1e+020\n"},
        {{"--category", "Steps", "--value", "1", "--from", "D", "--to", "big"}, "1e-020\n"},
        {{"--category", "Temperature", "--value", "100", "--from", "Celsius(°C)", "--to",
          "Fahrenheit (°F)"},
         "212\n"},
        {{"--category", "Temperature", "--value", "0", "--from", "Celsius(°C)", "--to",
          "kelvin (K)"},
         "273.15\n"},
        {{"--category", "Temperature", "--value", "32", "--from", "Fahrenheit (°F)", "--to",
          "Rankine (°R)"},
         "491.67\n"},
        {{"--category", "Temperature", "--value", "0", "--from", "Celsius(°C)", "--to",
          "millikelvin (mK)"},
         "273150\n"},
        {{"--category", "Temperature", "--value", "1000", "--from", "millikelvin (mK)", "--to",
          "Celsius(°C)"},
         "-272.15\n"},
    };
    // Exit 0, the result and an empty stderr are expected for each case. Worked example: 3 F is 3
    // × 2 × 10 = 60 D. With the variant "one", 2 big is 2 × 1e10 D; without a variant the default
    // "huge" is used, so 1 big is 1e20 D.
    for (const Case& c : cases) {
        std::vector<std::string> args = {"convert", f.file};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const QvxRun run = RunQvx(f.folder, args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.out) << args[6];
        EXPECT_EQ(run.err, "");
    }
}

// A failed walk gives exit 3 but still prints a value. The failing side counts as one default
// unit, so 5 Lost into F is 5 / (2 × 10) = 0.05, and 5 F into Lost is 5 × 20 = 100.
TEST(ConvertQvxCommands, ConvertReportsAFailedWalkAndStillPrintsTheValue) {
    Fixture f;
    QvxRun run = RunQvx(f.folder, {"convert", f.file, "--category", "Steps", "--value", "5",
                                   "--from", "Lost", "--to", "F"});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.out, "0.05\n");  // 1 / (2 * 10)
    EXPECT_EQ(Count(run.err, kWalkFailed), 1) << run.err;

    run = RunQvx(f.folder, {"convert", f.file, "--category", "Steps", "--value", "5", "--from", "F",
                            "--to", "Lost"});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.out, "100\n");
}

// A temperature unit whose relations reach none of the scales: the failed
// walk is said once, and no number is printed.
TEST(ConvertQvxCommands, ATemperatureUnitThatReachesNoScalePrintsNoNumber) {
    // Unlike a plain unit, a temperature that cannot be placed on any scale prints only an empty
    // line. It also does not add the not-a-number message to the walk failure.
    Fixture f;
    // The first pair is spelled out with its type so that the braced list deduces as pairs of C
    // strings.
    for (const auto& [from, to] : {std::pair<const char*, const char*>{"lost degree", "kelvin (K)"},
                                   {"Celsius(°C)", "lost degree"}}) {
        SCOPED_TRACE(from);
        const QvxRun run = RunQvx(f.folder, {"convert", f.file, "--category", "Temperature",
                                             "--value", "20", "--from", from, "--to", to});
        EXPECT_EQ(run.status, 3);
        EXPECT_EQ(run.out, "\n");
        EXPECT_EQ(Count(run.err, kWalkFailed), 1) << run.err;
        EXPECT_EQ(Count(run.err, kValueNotANumberMessage), 0) << run.err;
    }
}

// A factor that is not a number gives no number: the output field stays
// empty, as in the window, the message says why and the exit is a failure's.
TEST(ConvertQvxCommands, ValuesThatAreNotNumbersAreReportedNotPrinted) {
    ScratchFolder folder;
    UnitDatabase db;
    test_database::AddNonFiniteLength(db);
    const std::string file = folder.File("nonfinite.qvx");
    ASSERT_EQ(WriteDatabase(db, file), 1);
    // The expected message carries the program's name as a prefix, and each run must print it
    // exactly once.
    const std::string message = kAppName + std::string(": ") + kValueNotANumberMessage;

    // Each target leads to a value that is not a number, whether directly or through another unit.
    // The output line is left empty and the exit is 3.
    for (const char* to : {"broken", "endless", "via broken"}) {
        SCOPED_TRACE(to);
        const QvxRun run = RunQvx(folder, {"convert", file, "--category", "Length", "--value", "1",
                                           "--from", "metre", "--to", to});
        EXPECT_EQ(run.status, 3);
        EXPECT_EQ(run.out, "\n");
        EXPECT_EQ(Count(run.err, message), 1) << run.err;
    }
    // The variant "lost" of "gauge" fails the same way when it is on the input side.
    QvxRun run = RunQvx(folder, {"convert", file, "--category", "Length", "--value", "3", "--from",
                                 "gauge", "--from-variant", "lost", "--to", "inch"});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.out, "\n");
    // A finite path in the same database still succeeds: 1 metre is 1 / 0.0254 inches, printed
    // with 15 significant digits.
    run = RunQvx(folder, {"convert", file, "--category", "Length", "--value", "1", "--from",
                          "metre", "--to", "inch"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "39.3700787401575\n");

    // The filter "e" leaves out "inch", so every non-number entry is listed but the message still
    // appears once for the whole list.
    run = RunQvx(folder, {"all", file, "--category", "Length", "--value", "1", "--from", "metre",
                          "--filter", "e"});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.out,
              "1  metre\n"
              "not a number  broken\n"
              "not a number  endless\n"
              "not a number  via broken\n"
              "2  - fine - gauge\n"
              "not a number  - lost - gauge\n"
              "Found: 6 items\n");
    EXPECT_EQ(Count(run.err, message), 1) << run.err;
    // With only "inch" listed, no value fails, so the exit is 0.
    run = RunQvx(folder, {"all", file, "--category", "Length", "--value", "1", "--from", "metre",
                          "--filter", "inch"});
    EXPECT_EQ(run.status, 0) << run.err;
}

// Every argument error exits 2 and prints nothing on stdout. Category names match case-sensitively
// ("steps" is refused). A variant is refused on a unit that has none. "--in-first" is refused on a
// simple category. The non-ASCII bytes given as --from are refused as "cannot be stored".
TEST(ConvertQvxCommands, ConvertRejectsUnknownNamesAndBadArguments) {
    Fixture f;
    const std::vector<std::string> base = {"convert", f.file, "--value", "1", "--to", "D"};
    struct Case {
        std::vector<std::string> extra;
        const char* says;
    } cases[] = {
        {{"--category", "Nothing", "--from", "D"}, "no category named 'Nothing'"},
        {{"--category", "steps", "--from", "D"}, "no category named 'steps'"},
        {{"--category", "Steps", "--from", "G"}, "no input unit named 'G'"},
        {{"--category", "Steps", "--from", "big", "--from-variant", "two"}, "no variant named"},
        {{"--category", "Steps", "--from", "D", "--from-variant", "one"}, "no variant named"},
        {{"--category", "Steps", "--from", "D", "--in-first", "metre"}, "--in-first needs"},
        {{"--category", "Steps", "--from", "D", "--bogus", "1"}, "unknown option '--bogus'"},
        {{"--category", "Steps"}, "expected --from UNIT"},
        {{"--category", "Steps", "--from", "\xE4\xB8\xAD"}, "cannot be stored"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = base;
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const QvxRun run = RunQvx(f.folder, args);
        EXPECT_EQ(run.status, 2) << c.says;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // Trailing characters after a number make the whole value invalid, so no leading part is
    // taken.
    const QvxRun badValue = RunQvx(f.folder, {"convert", f.file, "--category", "Steps", "--value",
                                              "12abc", "--from", "D", "--to", "D"});
    EXPECT_EQ(badValue.status, 2);
    EXPECT_NE(badValue.err.find("'12abc' is not a number"), std::string::npos) << badValue.err;
}

// Compound inputs are read as value first units per amount second units. Worked example: 100
// metres per 2 seconds is 50 per second; with --out-amount 2 it stays 100. 36 km per hour is 36000
// / 3600 = 10 m/s. Turning a rate round inverts it: 50 m/s gives 0.02 s per metre. Likewise 1 hour
// per 14.4 km is 3600 / 14400 = 0.25 s/m, which is 4 m/s.
TEST(ConvertQvxCommands, ConvertCompoundRates) {
    Fixture f;
    const std::vector<std::string> speed = {"convert", f.file, "--category", "Speed"};
    struct Case {
        std::vector<std::string> args;
        const char* out;
    } cases[] = {
        {{"--value", "100", "--from", "length per time", "--in-second", "second", "--in-amount",
          "2", "--to", "length per time"},
         "50\n"},
        {{"--value", "100", "--from", "length per time", "--in-amount", "2", "--to",
          "length per time", "--out-amount", "2"},
         "100\n"},
        {{"--value", "36", "--from", "length per time", "--in-first", "kilometre", "--in-second",
          "hour", "--to", "length per time"},
         "10\n"},
        {{"--value", "100", "--from", "length per time", "--in-amount", "2", "--to",
          "time per length"},
         "0.02\n"},
        {{"--value", "7", "--from", "m/s", "--to", "m/s"}, "7\n"},
        {{"--value", "7", "--from", "m/s", "--to", "length per time", "--out-first", "kilometre"},
         "0.007\n"},
        // A time per length to and from the plain units, which measure a length per time.
        {{"--value", "0.25", "--from", "time per length", "--to", "m/s"}, "4\n"},
        {{"--value", "4", "--from", "m/s", "--to", "time per length"}, "0.25\n"},
        {{"--value", "1", "--from", "time per length", "--in-first", "hour", "--in-second",
          "kilometre", "--in-amount", "14.4", "--to", "m/s"},
         "4\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = speed;
        args.insert(args.end(), c.args.begin(), c.args.end());
        const QvxRun run = RunQvx(f.folder, args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.out) << args[5];
    }

    // No answer: said once on stderr, exit 3, and the output keeps what
    // choosing the category showed (1 default unit in the default unit).
    struct NoAnswer {
        // A zero amount divides by zero. So does 0 m/s turned into time per length, since the
        // value is inverted. A category named by a combined unit that does not exist gives "Cannot
        // convert".
        std::vector<std::string> args;
        const char* message;
    } noAnswers[] = {
        {{"--value", "100", "--from", "length per time", "--in-amount", "0", "--to",
          "length per time"},
         "Cannot divide by 0! Please enter a value or amount other than 0."},
        {{"--value", "0", "--from", "m/s", "--to", "time per length"},
         "Cannot divide by 0! Please enter a value or amount other than 0."},
        {{"--value", "1", "--from", "length per time", "--to", "mass per time"},
         "Cannot convert between these units! Please choose units whose categories fit each "
         "other."},
        {{"--value", "1", "--from", "mass per time", "--to", "m/s"},
         "Cannot convert between these units! Please choose units whose categories fit each "
         "other."},
    };
    for (const NoAnswer& c : noAnswers) {
        std::vector<std::string> args = speed;
        args.insert(args.end(), c.args.begin(), c.args.end());
        const QvxRun run = RunQvx(f.folder, args);
        EXPECT_EQ(run.status, 3) << args[5];
        // "1" is what the output field already held once the category was chosen. It is kept
        // because no answer replaces it.
        EXPECT_EQ(run.out, "1\n") << args[5];
        EXPECT_EQ(run.err, std::string("qvx: Quillon Unit Converter: ") + c.message + "\n");
    }

    // One-sided with a failing walk: reported twice, the shown result stays.
    QvxRun run =
        RunQvx(f.folder, {"convert", f.file, "--category", "Speed", "--value", "100", "--from",
                          "length per time", "--in-amount", "2", "--to", "broken"});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.out, "50\n");
    EXPECT_EQ(Count(run.err, kWalkFailed), 2) << run.err;

    // A first unit is looked up only in the combined unit's first category. "hour" is in Time, not
    // Length, so this is an argument error with exit 2.
    run = RunQvx(f.folder, {"convert", f.file, "--category", "Speed", "--value", "1", "--from",
                            "length per time", "--in-first", "hour", "--to", "m/s"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("no in-first unit named 'hour' in category 'Length'"), std::string::npos)
        << run.err;
}

// Values and amounts accept fractions, mixed numbers and bracketed arithmetic. Worked examples:
// 3/8 F is 0.375 × 20 = 7.5 D. "5 3/8" is 5.375 × 20 = 107.5. -1/4 E is -2.5 D. In the compound
// case, 2 per 1/2 second is 4 per second, shown per 4 seconds as 16.
TEST(ConvertQvxCommands, ValuesAndAmountsReadArithmeticWithThePoint) {
    Fixture f;
    struct Case {
        std::vector<std::string> args;
        const char* out;
    } cases[] = {
        {{"--category", "Steps", "--value", "3/8", "--from", "F", "--to", "D"}, "7.5\n"},
        {{"--category", "Steps", "--value", "5 3/8", "--from", "F", "--to", "D"}, "107.5\n"},
        {{"--category", "Steps", "--value", "2*(3+4)", "--from", "D", "--to", "D"}, "14\n"},
        {{"--category", "Steps", "--value", "-1/4", "--from", "E", "--to", "D"}, "-2.5\n"},
        {{"--category", "Speed", "--value", "1.5+0.5", "--from", "length per time", "--in-second",
          "second", "--in-amount", "1/2", "--to", "length per time", "--out-amount", "2*2"},
         "16\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"convert", f.file};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const QvxRun run = RunQvx(f.folder, args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.out) << args[5];
    }
    // The command line is read the same in every locale: a comma is refused.
    for (const char* value : {"1,5", "1/0", "5 3/0", "2*(3"}) {
        const QvxRun run = RunQvx(f.folder, {"convert", f.file, "--category", "Steps", "--value",
                                             value, "--from", "D", "--to", "D"});
        EXPECT_EQ(run.status, 2) << value;
        EXPECT_EQ(run.err, std::string("qvx convert: --value '") + value + "' is not a number\n");
        EXPECT_EQ(run.out, "");
    }
}

// Without --category, the command picks the one category that holds both names. foot and metre
// meet only in Length (10 × 0.3048 = 3.048). pace and step meet only in Walking (2 × 2 = 4).
TEST(ConvertQvxCommands, ConvertFindsTheOneCategoryOfItsUnits) {
    DatabaseBuilder b;
    CategoryNode& length = b.Category("Length");
    b.Unit(length, "metre", 1.0, "metre", "", 1);
    b.Unit(length, "foot", 0.3048, "metre");
    b.Unit(length, "pace", 0.75, "metre");
    CategoryNode& walking = b.Category("Walking");
    b.Unit(walking, "step", 1.0, "step", "", 1);
    b.Unit(walking, "pace", 2.0, "step");
    b.Unit(walking, "foot", 0.5, "step");
    CategoryNode& time = b.Category("Time");
    b.Unit(time, "second", 1.0, "second", "", 1);
    ScratchFolder folder;
    const std::string file = folder.File("categories.qvx");
    ASSERT_EQ(WriteDatabase(b.db, file), 1);

    QvxRun run =
        RunQvx(folder, {"convert", file, "--value", "10", "--from", "foot", "--to", "metre"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "3.048\n");
    run = RunQvx(folder, {"convert", file, "--value", "2", "--from", "pace", "--to", "step"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "4\n");

    // Failures name each unit's categories. Two shared categories ask for --category. No shared
    // category lists where each name lives, or "no category" for an unknown name.
    struct Case {
        const char* from;
        const char* to;
        const char* says;
    } cases[] = {
        {"pace", "foot",
         "'pace' and 'foot' are in more than one category: 'Length' or 'Walking'; "
         "give --category NAME\n"},
        {"metre", "second",
         "no category has 'metre' and 'second'; 'metre' is in 'Length'; "
         "'second' is in 'Time'\n"},
        {"foot", "yard",
         "no category has 'foot' and 'yard'; 'foot' is in 'Length' or 'Walking'; "
         "'yard' is in no category\n"},
    };
    for (const Case& c : cases) {
        run = RunQvx(folder, {"convert", file, "--value", "1", "--from", c.from, "--to", c.to});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, std::string("qvx convert: ") + c.says);
        EXPECT_EQ(run.out, "");
    }
}

// A command with no further arguments, and no arguments at all, both print usage on stderr: one
// final newline, no blank line, exit 2.
TEST(ConvertQvxCommands, UsageLinesEndWithANewline) {
    ScratchFolder folder;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"convert"}, std::vector<std::string>{"all"},
          std::vector<std::string>{}}) {
        const QvxRun run = RunQvx(folder, args);
        EXPECT_EQ(run.status, 2);
        ASSERT_FALSE(run.err.empty());
        EXPECT_EQ(run.err.back(), '\n');
        EXPECT_EQ(run.err.find("\n\n"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("usage:"), std::string::npos) << run.err;
    }
}

// With 1 E as input, D is 10 and one variant is 10 / 1e10. "Lost" shows 10 because its failed walk
// counts as one D, and its failure alone makes the exit 3. This list prints six significant digits
// with a capital exponent, unlike convert.
TEST(ConvertQvxCommands, AllPrintsTheResultsListAndItsCount) {
    Fixture f;
    QvxRun run =
        RunQvx(f.folder, {"all", f.file, "--category", "Steps", "--value", "1", "--from", "E"});
    EXPECT_EQ(run.status, 3);  // the broken unit's walk fails
    EXPECT_EQ(run.out,
              "10  D\n"
              "1  E\n"
              "0.5  F\n"
              "1E-009  - one - big\n"
              "1E-019  - huge - big\n"
              "10  Lost\n"
              "Found: 6 items\n");
    EXPECT_EQ(Count(run.err, kWalkFailed), 1);

    // The filter "n" keeps only the variant "one". The failing unit is not listed, so nothing
    // fails and the exit is 0. The count line uses the singular for one item.
    run = RunQvx(f.folder, {"all", f.file, "--category", "Steps", "--value", "1e5", "--from", "D",
                            "--filter", "n"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "1E-005  - one - big\nFound: 1 item\n");

    // The filter matches only the three scale names written with that character, so both kelvin
    // units are left out. 100 Celsius is 212 Fahrenheit and 671.67 Rankine.
    run = RunQvx(f.folder, {"all", f.file, "--category", "Temperature", "--value", "100", "--from",
                            "Celsius(°C)", "--filter", "°"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "100  Celsius(°C)\n"
              "212  Fahrenheit (°F)\n"
              "671.67  Rankine (°R)\n"
              "Found: 3 items\n");

    run = RunQvx(f.folder, {"all", f.file, "--category", "Steps", "--value", "1", "--from", "D",
                            "--filter", "zzz"});
    EXPECT_EQ(run.out, "Found no items\n");

    // "all" refuses a compound category with exit 2 and a message that mentions "compound".
    run = RunQvx(f.folder, {"all", f.file, "--category", "Speed", "--value", "1", "--from", "m/s"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("compound"), std::string::npos);
}

// check exits 1 and lists each problem on its own line, then a count. Category name duplicates
// come first. Within a category, unit name duplicates come before per-unit problems, which follow
// unit order. A category without a default makes even its self-referring unit's chain fail.
TEST(ConvertQvxCommands, CheckListsWhatWouldFail) {
    ScratchFolder folder;
    DatabaseBuilder b;
    CategoryNode& length = b.Category("Length");
    b.Unit(length, "metre", 1.0, "metre", "", 1);
    b.Unit(length, "lost", 2.0, "nowhere");
    b.Unit(length, "loop a", 2.0, "loop b");
    b.Unit(length, "loop b", 2.0, "loop a");
    b.Unit(length, "twin", 1.0, "metre");
    b.Unit(length, "twin", 1.0, "metre");
    UnitNode& prefixed = b.Unit(length, "prefixed", 1.0, "metre");
    b.Variant(prefixed, "one", 1.0, "metre", "");
    b.Variant(prefixed, "one", 1.0, "metre", "");
    CategoryNode& time = b.Category("Time");
    b.Unit(time, "second", 1.0, "second");  // no default
    // A second, empty "Time" creates the duplicate category name.
    b.Category("Time");
    CategoryNode& speed = b.Category("Speed", 0);
    b.Combined(speed, "length per time", "Length", "Time", 1);
    // Both combined units refer to the default combined unit. Only the one naming the missing
    // "Tme" is expected to be reported; Mass exists by the time the database is written.
    b.Combined(speed, "length per tme", "Length", "Tme").refUnitName = "length per time";
    b.Combined(speed, "mass per time", "Mass", "Time").refUnitName = "length per time";
    CategoryNode& mass = b.Category("Mass");
    UnitNode& gram = b.Unit(mass, "gram", 1.0, "", "", 1);
    b.Variant(gram, "g", 1.0, "gram", "g", 1);
    // "pound" reaches gram through its factor, yet check expects it to fail as a component of a
    // compound unit.
    b.Unit(mass, "pound", 453.5, "gram", "");  // fine by factor, not as a component
    const std::string file = folder.File("check.qvx");
    ASSERT_EQ(WriteDatabase(b.db, file), 1);

    const QvxRun run = RunQvx(folder, {"check", file});
    EXPECT_EQ(run.status, 1) << run.err;
    const std::vector<std::string> expected = {
        "category name \"Time\" is used 2 times",
        "\"Length\": unit name \"twin\" is used 2 times",
        "\"Length\" / \"lost\": its \"Equal to\" chain does not reach the default unit",
        "\"Length\" / \"loop a\": its \"Equal to\" chain does not reach the default unit",
        "\"Length\" / \"loop b\": its \"Equal to\" chain does not reach the default unit",
        "\"Length\" / \"prefixed\": variant name \"one\" is used 2 times",
        "\"Time\": no default unit",
        "\"Time\" / \"second\": its \"Equal to\" chain does not reach the default unit",
        "\"Speed\" / \"length per tme\": names no category \"Tme\"",
        "\"Mass\" / \"pound\": as a component of a compound unit its \"Equal to\" chain does "
        "not reach the default unit",
        "10 problems found",
    };
    std::string lines;
    for (const std::string& line : expected) lines += line + "\n";
    EXPECT_EQ(run.out, lines);
}

// The plain units of a compound category measure the first combined unit's
// orientation, and one plain default must be one of its first category's
// default per one of its second's.
TEST(ConvertQvxCommands, CheckReportsPlainUnitsWithoutAnOrientation) {
    ScratchFolder folder;
    DatabaseBuilder b;
    CategoryNode& length = b.Category("Length");
    b.Unit(length, "metre", 1.0, "metre", "", 1);
    CategoryNode& time = b.Category("Time");
    b.Unit(time, "second", 1.0, "second", "", 1);
    // Each call builds a compound category whose only combined unit "rate" pairs first with second
    // at the given factor and refers to a default plain unit. It returns the category so callers
    // can add to it.
    auto rate = [&](const char* category, const char* first, const char* second, double factor) {
        CategoryNode& node = b.Category(category, 0);
        UnitNode& combined = b.Combined(node, "rate", first, second);
        combined.factor = factor;
        combined.refUnitName = "plain";
        b.Unit(node, "plain", 1.0, "plain", "", 1);
        return &node;
    };
    rate("Fine", "Length", "Time", 1.0);
    // Turned round and second in the list: not the orientation, not checked.
    b.Combined(*rate("Pace", "Time", "Length", 1.0), "turned", "Length", "Time").refUnitName =
        "plain";
    // With factor 3.6, the plain default is not one metre per one second, so the report quotes 3.6
    // against the expected 1.
    rate("Off by a factor", "Length", "Time", 3.6);
    rate("Lost", "Length", "Tme", 1.0);
    // units[0] is "rate", added before "plain". Its variants carry the categories, but none is a
    // default, so no orientation can be taken.
    UnitNode& undecided = *rate("Undecided", "", "", 1.0)->units[0];
    for (const char* name : {"a", "b"}) {
        b.Variant(undecided, name, 1.0, "plain", "");
        undecided.variants.back()->firstCategoryName = "Length";
        undecided.variants.back()->secondCategoryName = "Time";
    }
    // A compound category with plain units only has no combined unit to orient by, and no report
    // is expected for it.
    CategoryNode& plainOnly = b.Category("Plain only", 0);
    b.Unit(plainOnly, "l/s", 1.0, "l/s", "", 1);
    const std::string file = folder.File("orientation.qvx");
    ASSERT_EQ(WriteDatabase(b.db, file), 1);

    // Four lines are expected: one for "Off by a factor", two for "Lost" and one for "Undecided".
    // "Fine", "Pace" and "Plain only" give none.
    const QvxRun run = RunQvx(folder, {"check", file});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out,
              "\"Off by a factor\" / \"rate\": the default unit \"plain\" is not one \"Length\" "
              "default unit per one \"Time\" default unit (the first combined unit is equal to "
              "3.6 of it, not 1)\n"
              "\"Lost\" / \"rate\": names no category \"Tme\"\n"
              "\"Lost\" / \"rate\": the first combined unit names a category that does not exist, "
              "so the plain units have no orientation\n"
              "\"Undecided\" / \"rate\": the first combined unit has no default prefix, so the "
              "plain units have no orientation\n"
              "4 problems found\n");
}

TEST(ConvertQvxCommands, CheckPassesTheFactoryDatabase) {
    ScratchFolder folder;
    // The path comes from a build definition. The shipped database must pass with exit 0 and the
    // exact "no problems found" line.
    const QvxRun run = RunQvx(folder, {"check", FACTORY_DATABASE_PATH});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "no problems found\n");
}

}  // namespace
