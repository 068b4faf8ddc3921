// Runs the qvx executable on small fixtures.

#include <gtest/gtest.h>

#include <filesystem>

#include "store/qvx_file.h"
#include "tests/native/qvx_run.h"
#include "tests/native/store_test_support.h"

using namespace quillon;

namespace {

using namespace store_test;
using qvx_test::QvxRun;
using qvx_test::RunQvx;

// Plain substring test, so each check can pin one line or fragment of the tool's output without
// matching the whole text.
bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Round trip through the tool: a database written by the library is dumped as JSON, that JSON is
// built into a second file, and the two files must be equal byte for byte. The JSON form must
// therefore carry every stored value, including names outside ASCII and a factor that is not
// finite.
TEST(QvxTool, DumpJsonThenBuildGivesBackTheSameBytes) {
    ScratchFolder folder;
    UnitDatabase db;
    FillRichDatabase(db);
    const std::string original = folder.File("rich.qvx");
    ASSERT_EQ(WriteDatabase(db, original), 1);

    // Status 0 means success; ASSERT stops the test here so later steps never work on missing
    // output, and stderr is printed if it fails.
    const QvxRun dump = RunQvx(folder, {"dump", "--json", original});
    ASSERT_EQ(dump.status, 0) << dump.err;
    // The name is written as escaped UTF-8 bytes and split into two literals because a hex escape
    // would otherwise swallow the hex-digit letters that follow it.
    EXPECT_TRUE(Contains(dump.out,
                         "\"name\": \"R\xC3\xA9"
                         "aumur (\xC2\xB0r)\""))
        << dump.out;
    // JSON numbers cannot hold infinity, so an infinite factor appears as the string "inf", which
    // build must read back to the same double.
    EXPECT_TRUE(Contains(dump.out, "\"factor\": \"inf\""));
    // The dump's standard output is used unchanged as the build source.
    WriteBytes(folder.File("rich.json"), dump.out);

    const QvxRun build =
        RunQvx(folder, {"build", folder.File("rich.json"), "-o", folder.File("again.qvx")});
    ASSERT_EQ(build.status, 0) << build.err;
    // Comparing raw bytes rather than re-read nodes catches any difference in the written file,
    // not only in fields the test happens to inspect.
    EXPECT_EQ(ReadBytes(folder.File("again.qvx")), ReadBytes(original));
}

// The plain dump: a count line, one line per category with its kind and unit count, then indented
// unit and variant lines marked [default] and showing their definition as "factor × name".
TEST(QvxTool, DumpPrintsTheTreeReadably) {
    ScratchFolder folder;
    UnitDatabase db;
    FillRichDatabase(db);
    ASSERT_EQ(WriteDatabase(db, folder.File("rich.qvx")), 1);

    const QvxRun dump = RunQvx(folder, {"dump", folder.File("rich.qvx")});
    ASSERT_EQ(dump.status, 0) << dump.err;
    EXPECT_TRUE(Contains(dump.out, "3 categories\n"));
    EXPECT_TRUE(Contains(dump.out, "Category 0: \"Temperature\" (basic, 2 units)\n"));
    EXPECT_TRUE(Contains(dump.out,
                         "  Unit 0: \"Celsius(\xC2\xB0"
                         "C)\" [default] = 1 × \"Celsius(\xC2\xB0"
                         "C)\"\n"));
    // The count takes the singular "1 unit" here and the plural "2 units" for Temperature above.
    EXPECT_TRUE(Contains(dump.out, "Category 2: \"Speed\" (compound, 1 unit)\n"));
    EXPECT_TRUE(Contains(dump.out, "    combined: \"Length\" per \"Time\"\n"));
    // Variant lines sit four spaces deep, and a definition naming two units joins them with " / ".
    EXPECT_TRUE(Contains(dump.out,
                         "    Variant 0: \"kilo (k)\" [default] = inf × \"m/s\" / "
                         "\"\xE2\x80\x9Cquoted\xE2\x80\x9D\"\n"));
}

// A source may leave fields out; build gives each missing field the value a newly made node has
// and fills ids and owner names from the node's place in the tree.
TEST(QvxTool, BuildFillsAbsentFieldsAsAFreshNodeHasThem) {
    ScratchFolder folder;
    // Minimal source: metre gives no factor, id or reference, the first variant gives no id, and
    // the Speed category sets only isBasic.
    WriteBytes(folder.File("small.json"), R"json({"categories": [
        {"name": "Length", "units": [
            {"name": "metre (m)", "variants": [{"name": "kilo"}, {"name": "centi", "id": 9}]},
            {"name": "inch (in)", "factor": 0.0254, "refUnitName": "metre (m)"}]},
        {"name": "Speed", "isBasic": 0}]})json");

    const QvxRun build =
        RunQvx(folder, {"build", folder.File("small.json"), "-o", folder.File("small.qvx")});
    ASSERT_EQ(build.status, 0) << build.err;
    UnitDatabase db;
    ASSERT_EQ(ReadDatabase(db, folder.File("small.qvx")), 1);
    // No category gives an id, so each takes its position: 0 and 1.
    EXPECT_EQ(CategoryIds(db), (std::vector<int32_t>{0, 1}));
    // Absent isBasic becomes 1, while the explicit 0 on Speed is kept.
    EXPECT_EQ(db.categories[0]->isBasic, 1);
    EXPECT_EQ(db.categories[1]->isBasic, 0);
    const UnitNode& metre = *db.categories[0]->units[0];
    // Traced defaults for metre: id 0 from its place, categoryName copied from "Length", factor
    // 1.0, isPlain 1, isDefault 0.
    EXPECT_EQ(metre.id, 0);
    EXPECT_EQ(metre.categoryName, "Length");
    EXPECT_EQ(metre.factor, 1.0);
    EXPECT_EQ(metre.isPlain, 1);
    EXPECT_EQ(metre.isDefault, 0);
    EXPECT_EQ(metre.definitionLength(), 1);
    // A variant with no unitName takes its unit's name; its id is its position (0) unless the
    // source gives one, as the 9 here.
    EXPECT_EQ(metre.variants[0]->unitName, "metre (m)");
    EXPECT_EQ(metre.variants[0]->id, 0);
    EXPECT_EQ(metre.variants[1]->id, 9);
    // inch gets id 1 from its position, and its JSON factor is stored as the same double 0.0254.
    EXPECT_EQ(db.categories[0]->units[1]->id, 1);
    EXPECT_EQ(db.categories[0]->units[1]->factor, 0.0254);
}

// The factory database keeps one category per source file.
TEST(QvxTool, BuildTakesSeveralSourcesInTheOrderGiven) {
    // Each source adds its categories after those of the sources before it; this file puts Time
    // first.
    ScratchFolder folder;
    WriteBytes(folder.File("time.json"), R"json({"categories": [{"name": "Time",
        "units": [{"name": "second (s)", "isDefault": 1, "refUnitName": "second (s)"}]}]})json");
    WriteBytes(folder.File("length.json"), R"json({"categories": [
        {"name": "Length", "units": [{"name": "metre (m)"}]},
        {"name": "Speed", "isBasic": 0}]})json");
    // The factor here is a string, so this source fails; it is used below to check that a failed
    // build keeps the previous output.
    WriteBytes(folder.File("bad.json"), R"json({"categories": [{"name": "Mass",
        "units": [{"name": "gram (g)", "factor": "heavy"}]}]})json");
    const std::string output = folder.File("out.qvx");

    const QvxRun build = RunQvx(
        folder, {"build", folder.File("time.json"), folder.File("length.json"), "-o", output});
    ASSERT_EQ(build.status, 0) << build.err;
    UnitDatabase db;
    ASSERT_EQ(ReadDatabase(db, output), 1);
    // Categories follow argument order, time.json then length.json, and ids run 0, 1, 2 across
    // files instead of restarting in each source.
    EXPECT_EQ(CategoryNames(db), (std::vector<std::string>{"Time", "Length", "Speed"}));
    EXPECT_EQ(CategoryIds(db), (std::vector<int32_t>{0, 1, 2}));
    // A unit from the second source still takes its own category's name.
    EXPECT_EQ(db.categories[1]->units[0]->categoryName, "Length");
    // Kept to compare against the output after the failing build.
    const std::string built = ReadBytes(output);

    // A bad source is named with its place, and the old output stays.
    const QvxRun bad =
        RunQvx(folder, {"build", folder.File("time.json"), folder.File("bad.json"), "-o", output});
    // Exit status 2 marks a refused build; the message starts with the source path and then the
    // chain of list entries down to the bad field.
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(Contains(bad.err, folder.File("bad.json") +
                                      ": categories[0] \"Mass\" / units[0] \"gram (g)\" / "
                                      "factor: expected a number"))
        << bad.err;
    // The output left by the earlier successful build is unchanged byte for byte.
    EXPECT_EQ(ReadBytes(output), built);

    // Naming only an output with no source is a usage error rather than an empty database.
    const QvxRun none = RunQvx(folder, {"build", "-o", output});
    EXPECT_EQ(none.status, 2);
    EXPECT_TRUE(Contains(none.err, "expected a SOURCE.json")) << none.err;
}

// Each bad source must exit with 2, name the failing field by its path, and leave no output file;
// the table pairs source text with a fragment of the message.
TEST(QvxTool, BadSourcesNameThePlaceAndWriteNothing) {
    struct BadSource {
        const char* json;
        const char* expected;  // part of the message
    };
    // The limits shown: category and variant names up to 40 characters, refUnitName up to 49; text
    // needs a Windows-1252 form and no NUL; ids must fit in 32 bits; negative factors, unknown
    // fields and more than four reservedText entries are refused. Characters count from 1: in "ab"
    // followed by one four-byte character, that character is number 3.
    const BadSource sources[] = {
        {"{\"categories\": [", "not valid JSON"},
        {"[]", "the source: expected an object"},
        {"{\"categories\": {}}", "the source / categories: expected a list"},
        {"{\"categories\": [{\"name\": \"A\", \"units\": [{\"name\": \"u\", \"factor\": \"x\"}]}]}",
         "categories[0] \"A\" / units[0] \"u\" / factor: expected a number"},
        {"{\"categories\": [{\"name\": \"A\", \"units\": [{\"name\": \"u\", \"factor\": null}]}]}",
         "factor: expected a number"},
        {"{\"categories\": [{\"name\": \"0123456789012345678901234567890123456789X\"}]}",
         "name: the text has 41 characters, more than the 40 allowed"},
        {"{\"categories\": [{\"name\": \"A\", \"units\": [{\"refUnitName\": "
         "\"01234567890123456789012345678901234567890123456789\"}]}]}",
         "units[0] / refUnitName: the text has 50 characters, more than the 49 allowed"},
        {"{\"categories\": [{\"name\": \"\xE4\xB8\xAD\"}]}",
         "name: character 1: U+4E2D has no Windows-1252 form"},
        {"{\"categories\": [{\"name\": \"a\\u0000b\"}]}", "name: the text holds a NUL character"},
        {"{\"categories\": [{\"name\": \"A\", \"id\": \"1\"}]}", "id: expected a whole number"},
        {"{\"categories\": [{\"name\": \"A\", \"id\": 4294967296}]}",
         "id: the number does not fit in 32 bits"},
        {"{\"categories\": [{\"name\": \"A\", \"isBasic\": 1.5}]}",
         "isBasic: expected a whole number"},
        {"{\"categories\": [{\"name\": \"A\", \"colour\": 1}]}", "unknown field \"colour\""},
        {"{\"categories\": [{\"units\": [{\"reservedText\": [\"a\",\"b\",\"c\",\"d\",\"e\"]}]}]}",
         "reservedText: expected a list of at most four texts"},
        {"{}", "no \"categories\" list"},
        {"units: metre, inch", "not valid JSON: parse error at line 1, column 1"},
        {"{\"categories\": [{\"name\": \"A\",\n \"units\": [{\"factor\": 1e999}]}]}",
         "not valid JSON: number overflow parsing '1e999' at line 2, column 27"},
        {"{\"categories\": [{\"name\": \"A\", \"units\": [{\"name\": \"u\", \"factor\": -2}]}]}",
         "categories[0] \"A\" / units[0] \"u\" / factor: -2 is negative"},
        {"{\"categories\": [{\"units\": [{\"variants\": [{\"name\": \"v\", \"factor\": "
         "\"-inf\"}]}]}]}",
         "units[0] / variants[0] \"v\" / factor: \"-inf\" is negative"},
        {"{\"categories\": [{\"units\": [{\"factor\": true}]}]}", "factor: expected a number"},
        {"{\"categories\": [{\"units\": [{\"variants\": [{\"name\": "
         "\"0123456789012345678901234567890123456789X\"}]}]}]}",
         "variants[0] \"0123456789012345678901234567890123456789X\" / name: the text has 41 "
         "characters"},
        {"{\"categories\": [{\"units\": [{\"name\": \"ab\xF0\x9F\x98\x80\"}]}]}",
         "units[0] \"ab\xF0\x9F\x98\x80\" / name: character 3: U+1F600 has no Windows-1252 form"},
    };
    ScratchFolder folder;
    const std::string output = folder.File("out.qvx");
    // One folder is reused, with bad.json overwritten for each case.
    for (const BadSource& source : sources) {
        // The JSON text is traced so a failure names its case.
        SCOPED_TRACE(source.json);
        WriteBytes(folder.File("bad.json"), source.json);
        const QvxRun build = RunQvx(folder, {"build", folder.File("bad.json"), "-o", output});
        EXPECT_EQ(build.status, 2);
        EXPECT_TRUE(Contains(build.err, source.expected)) << build.err;
        EXPECT_FALSE(std::filesystem::exists(output));
    }
    // After every case the folder holds only the source, so no output or temporary file was left
    // behind.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"bad.json"});

    // A file already standing at the output stays as it was.
    WriteBytes(output, "an older database");
    const QvxRun build = RunQvx(folder, {"build", folder.File("bad.json"), "-o", output});
    EXPECT_EQ(build.status, 2);
    EXPECT_EQ(ReadBytes(output), "an older database");
}

// Non-database files, damaged files, missing files and bad command lines all exit with 2, write
// their message to stderr and print nothing on stdout.
TEST(QvxTool, FilesThatAreNotDatabasesAndUsageErrorsExitWithTwo) {
    ScratchFolder folder;
    WriteBytes(folder.File("text.qvx"), "just some text, long enough to hold a header");
    // Image of an empty database with the 32-bit value at byte 19 set to 3; the reader reports
    // this as damaged rather than as not a database.
    std::string truncated = DatabaseImage(UnitDatabase{});
    PutInt32At(truncated, 19, 3);
    WriteBytes(folder.File("short.qvx"), truncated);
    struct Case {
        std::vector<std::string> args;
        const char* expected;
    };
    // Each case pairs arguments with a message fragment; an empty argument list gets the usage
    // text.
    const Case cases[] = {
        {{"dump", folder.File("text.qvx")}, "is not a unit database"},
        {{"dump", folder.File("short.qvx")}, "is a damaged unit database"},
        {{"dump", folder.File("missing.qvx")}, "cannot open"},
        {{"dump"}, "usage: qvx dump [--json] FILE"},
        {{"dump", "--yaml", folder.File("text.qvx")}, "unknown option '--yaml'"},
        {{"build", folder.File("text.qvx")}, "expected -o FILE.qvx"},
        {{"build", "-o"}, "-o needs a FILE"},
        {{"frobnicate"}, "unknown command 'frobnicate'"},
        {{}, "usage:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const QvxRun run = RunQvx(folder, c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(Contains(run.err, c.expected)) << run.err;
        // Errors go only to stderr, so anything reading stdout gets no partial output on failure.
        EXPECT_TRUE(run.out.empty());
    }
}

}  // namespace
