#include "convert/typed_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quillon;

namespace {

TEST(TypedName, ExactNameThenTheOneEntryItBeginsIgnoringCase) {
    const std::vector<std::string> entries = {
        "yard (yd)",
        "mile (mi)",
        "foot (ft)",
        "Foot",
        "m\xE8tre",
        "\xC9"
        "cu",
        "minute",
        "mil",
    };
    struct Case {
        const char* typed;
        int expected;
    };
    const Case cases[] = {
        {"yard (yd)", 0}, {"  yard (yd)\t", 0},
        {"YARD (YD)", 0}, {"yard", 0},
        {"Y", 0},         {"Foot", 3},  // exact beats the entry that equals it ignoring case
        {"foot", 3},                    // equal ignoring case beats one it only begins
        {"fo", -1},                     // begins two entries
        {"M\xC8TRE", 4},                // Windows-1252 letters fold too
        {"\xE9", 5},      {"mil", 7},   // equal beats "mile (mi)" that it begins
        {"mi", -1},       {"min", 6},
        {"furlong", -1},  {"", -1},
        {"   ", -1},      {"yard (yd) extra", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchTypedName(entries, c.typed), c.expected) << '"' << c.typed << '"';
    }
    EXPECT_EQ(MatchTypedName({}, "yard"), -1);
    // The multiplication and division signs are not letters of another case.
    EXPECT_EQ(MatchTypedName({"\xD7", "\xF7"}, "\xF7"), 1);
    EXPECT_EQ(MatchTypedName({"\xF7"}, "\xD7"), -1);
}

}  // namespace
