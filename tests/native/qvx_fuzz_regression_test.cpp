// The round-trip property the reader fuzzer checks (fuzz/round_trip_property.h):
// that it can fail where a tree or an image changes, and that it holds on the
// inputs the fuzzer is seeded with.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "fuzz/round_trip_property.h"
#include "tests/native/store_test_support.h"

using namespace quillon;

namespace {

using namespace store_test;
using database_equality::FirstDifference;

// Sets all exponent bits and the top fraction bit, which makes a quiet NaN, then ORs the payload
// into the low fraction bits; 5 gives the bit pattern 0x7FF8000000000005. memcpy carries the bits
// over unchanged.
double NanWithPayload(uint64_t payload) {
    const uint64_t bits = 0x7FF8000000000000ULL | payload;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(QvxRoundTripProperty, TheComparisonNamesTheFirstDifference) {
    struct Change {
        const char* expected;
        void (*apply)(UnitDatabase&);
    };
    // Each entry pairs the path FirstDifference should report with a change made to one of two
    // equal rich databases. The first entry changes nothing and expects an empty string.
    const Change changes[] = {
        {"", [](UnitDatabase&) {}},
        {"categories[2].units[0].variants[1].factor",
         [](UnitDatabase& db) {
             db.categories[2]->units[0]->variants[1]->factor = NanWithPayload(5);
         }},
        {"categories[0].units[1].factor",
         [](UnitDatabase& db) { db.categories[0]->units[1]->factor = 0.0; }},  // was -0
        {"categories[2].units[0].variants[0].refVariantName",
         [](UnitDatabase& db) { db.categories[2]->units[0]->variants[0]->refVariantName = ""; }},
        {"categories[0].units[0].definition",
         [](UnitDatabase& db) { db.categories[0]->units[0]->definition.reset(); }},
        {"categories[0].units[1].reservedText",
         [](UnitDatabase& db) { db.categories[0]->units[1]->reservedText[2] += "x"; }},
        {"categories[1].id", [](UnitDatabase& db) { db.categories[1]->id = 1; }},
        {"categories[2].units[0].variants count",
         [](UnitDatabase& db) { db.categories[2]->units[0]->variants.pop_back(); }},
        {"categories count", [](UnitDatabase& db) { db.categories.pop_back(); }},
    };
    // Both databases are built fresh for each entry, so one change never carries into the next
    // comparison.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.expected);
        UnitDatabase original;
        FillRichDatabase(original);
        UnitDatabase changed;
        FillRichDatabase(changed);
        change.apply(changed);
        EXPECT_EQ(FirstDifference(original, changed), change.expected);
    }
}

TEST(QvxRoundTripProperty, HoldsForDatabasesAndForRefusedInputs) {
    UnitDatabase rich;
    FillRichDatabase(rich);
    const std::string image = DatabaseImage(rich);
    std::string badCount = image;
    // Offset 19 holds the category count, so writing -1 there gives an image with a negative
    // count.
    PutInt32At(badCount, 19, -1);
    // The full image, half of it, the negative count, plain text, empty input and the factory
    // file. Violation returns an empty string when the property holds, for accepted and refused
    // inputs alike.
    const std::string inputs[] = {
        image,         image.substr(0, image.size() / 2),
        badCount,      "not a database",
        std::string(), store_test::ReadBytes(FACTORY_DATABASE_PATH),
    };
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input.size());
        EXPECT_EQ(round_trip::Violation(input), "");
    }
}

}  // namespace
