// An append that cannot allocate tells the user and leaves the tree as it was.
// The allocation failure is made real by the test program's operator new
// (tests/support/failing_allocation.h), which can be told to fail once.

#include <gtest/gtest.h>

#include "store/unit_database.h"
#include "tests/native/store_test_support.h"
#include "tests/support/failing_allocation.h"

using namespace quillon;

namespace {

// Runs call with its first allocation failing; the result is looked at only
// afterwards, so that nothing else takes the failure.
template <typename Call>
auto FailingOnce(Call call) {
    failing_allocation::FailNextAllocation();
    auto result = call();
    failing_allocation::Disarm();
    return result;
}

TEST(StoreAllocation, AppendThatCannotAllocateShowsTheMessageAndChangesNothing) {
    store_test::MessageRecorder recorder;
    UnitDatabase db;
    db.messages = &recorder;
    CategoryNode& category = store_test::AddCategory(db, "c");
    UnitNode& unit = store_test::AddUnit(db, category, "u");

    EXPECT_EQ(FailingOnce([&] { return AppendCategory(db); }), nullptr);
    EXPECT_EQ(FailingOnce([&] { return AppendUnit(db, category); }), nullptr);
    EXPECT_EQ(FailingOnce([&] { return AppendVariant(db, unit); }), nullptr);

    ASSERT_EQ(recorder.shown.size(), 3u);
    for (const auto& message : recorder.shown) {
        EXPECT_EQ(message.text, "Not enough memory!");
        EXPECT_EQ(message.caption, "Quillon Unit Converter Memory Allocation Error");
    }
    EXPECT_EQ(db.categoryCount(), 1);
    EXPECT_EQ(category.unitCount(), 1);
    EXPECT_EQ(unit.variantCount(), 0);
}

TEST(StoreAllocation, InsertThatCannotAllocateReturnsNullSilently) {
    store_test::MessageRecorder recorder;
    UnitDatabase db;
    db.messages = &recorder;
    CategoryNode& category = store_test::AddCategory(db, "c");
    UnitNode& unit = store_test::AddUnit(db, category, "u");

    EXPECT_EQ(FailingOnce([&] { return InsertCategoryFirst(db); }), nullptr);
    EXPECT_EQ(FailingOnce([&] { return InsertUnitBefore(category, 0); }), nullptr);
    EXPECT_EQ(FailingOnce([&] { return InsertVariantFirst(unit); }), nullptr);

    EXPECT_TRUE(recorder.shown.empty());
    EXPECT_EQ(db.categoryCount(), 1);
    EXPECT_EQ(category.unitCount(), 1);
    EXPECT_EQ(unit.variantCount(), 0);
}

}  // namespace
