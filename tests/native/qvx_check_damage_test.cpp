// qvx check on files that load but that the window would mishandle: ids that
// are not list positions, values that are not numbers, bytes after the last
// category; and qvx pointed at a folder.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "convert_test_support.h"
#include "store/qvx_file.h"
#include "tests/native/qvx_run.h"
#include "tests/native/store_test_support.h"

using namespace quillon;

namespace {

using convert_test::DatabaseBuilder;
using qvx_test::QvxRun;
using qvx_test::RunQvx;
using store_test::ReadBytes;
using store_test::ScratchFolder;
using store_test::WriteBytes;

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Builds a file with five faults and expects check to report each of them, in the order listed,
// and then a total.
TEST(QvxCheckDamage, ReportsIdsOffTheirPositionsValuesThatAreNoNumbersAndTrailingBytes) {
    ScratchFolder folder;
    DatabaseBuilder b;
    CategoryNode& length = b.Category("Length");
    b.Unit(length, "metre", 1.0, "metre", "", 1);
    b.Unit(length, "broken", std::nan(""), "metre");
    b.Unit(length, "endless", std::numeric_limits<double>::infinity(), "metre");
    UnitNode& big = b.Unit(length, "big", 1.0, "metre");
    b.Variant(big, "kilo", 1000.0, "metre", "", 1);
    // Unit big holds only kilo and mega, so an id of 7 lies outside its list of 2.
    b.Variant(big, "mega", 1e6, "metre", "").id = 7;
    CategoryNode& time = b.Category("Time");
    b.Unit(time, "second", 1.0, "second", "", 1);
    // Time is the second category, so an id of 0 does not match its position 1.
    time.id = 0;
    const std::string file = folder.File("damaged.qvx");
    ASSERT_EQ(WriteDatabase(b.db, file), 1);
    // The text "left over" is nine bytes long, which gives the "9 bytes" in the report.
    WriteBytes(file, ReadBytes(file) + "left over");

    const QvxRun run = RunQvx(folder, {"check", file});
    // A status of 1 means the file was read but problems were found.
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, Lines({
                           "9 bytes after the last category are not part of the database",
                           "\"Time\": its id 0 does not match its position 1",
                           "\"Length\" / \"big\" / \"mega\": its id 7 is outside its list of 2",
                           "\"Length\" / \"broken\": its value is not a finite number",
                           "\"Length\" / \"endless\": its value is not a finite number",
                           "5 problems found",
                       }));
}

// Check and dump both refuse a folder with status 2, and the message names the command and the
// path.
TEST(QvxCheckDamage, AFolderIsCalledAFolder) {
    ScratchFolder folder;
    for (const char* command : {"check", "dump"}) {
        const QvxRun run = RunQvx(folder, {command, folder.Path().string()});
        EXPECT_EQ(run.status, 2) << command;
        EXPECT_EQ(run.err, std::string("qvx ") + command + ": '" + folder.Path().string() +
                               "' is a folder, not a unit database\n");
    }
}

}  // namespace
