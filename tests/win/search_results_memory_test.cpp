// A hit of the Search Box or an entry of the Show All Results list that
// cannot be stored: the user is told "Not enough memory!", the line is left
// out and the rest of the list is built. The failure is made real by this
// program's own operator new (tests/support/failing_allocation.h), which fails
// the first allocation of a size the test names; the test gives one name a
// length no other allocation has.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "resources/resource.h"
#include "tests/support/failing_allocation.h"
#include "tests/win/search_and_results_fixture.h"
#include "tests/win/support/dialog_driver.h"

namespace {

using LookupMemoryTest = LookupWindowTest;

const ShownMessageBox kNoMemoryBox{"Quillon Unit Converter Memory Allocation Error",
                                   "Not enough memory!"};

// A name whose copy is the only allocation of its size: 3001 bytes and a NUL.
const std::string kLongName(3001, 'n');
constexpr std::size_t kLongNameCopy = 3002;

TEST_F(LookupMemoryTest, ASearchHitThatCannotBeStoredIsLeftOut) {
    OpenLookupFixture();
    FindCategory(db, 0)->units[1]->name = kLongName;  // was inch
    Search([](HWND box) {
        TypeSearchText(box, "x");
        failing_allocation::FailNextAllocationOfSize(kLongNameCopy);
        TypeSearchText(box, "");
        failing_allocation::Disarm();
        const std::vector<std::string> hits = ListLines(::GetDlgItem(box, IDC_SEARCH_LIST));
        EXPECT_EQ(hits.size(), 20u);
        EXPECT_EQ(hits[4], "Length -> metre -> milli");
        EXPECT_EQ(hits[5], "Length -> mile");
        EXPECT_EQ(ControlText(box, IDC_LOOKUP_COUNT), "Found: 20 items");

        // Stored the next time.
        TypeSearchText(box, "nnn");
        EXPECT_EQ(ListLines(::GetDlgItem(box, IDC_SEARCH_LIST)),
                  std::vector<std::string>{"Length -> " + kLongName});
    });
    EXPECT_EQ(boxes.Shown(), std::vector<ShownMessageBox>{kNoMemoryBox});
}

TEST_F(LookupMemoryTest, AResultThatCannotBeStoredIsLeftOut) {
    OpenLookupFixture();
    Choose(IDC_CATEGORY, "Length");
    FindCategory(db, 0)->units[2]->name = kLongName;  // was mile
    failing_allocation::FailNextAllocationOfSize(kLongNameCopy);
    ASSERT_NE(ShowAllResults(), nullptr);
    failing_allocation::Disarm();
    EXPECT_EQ(boxes.Shown(), std::vector<ShownMessageBox>{kNoMemoryBox});
    EXPECT_EQ(ResultLines(),
              (std::vector<std::string>{"1  - plain - metre", "0.001  - kilo - metre",
                                        "1000  - milli - metre", "39.3701  inch",
                                        "0.000539957  Nautical MILE"}));
    EXPECT_EQ(ResultsText(IDC_LOOKUP_COUNT), "Found: 5 items");
}

}  // namespace

// A main-window handler that runs out of memory half-way: the user is told,
// the exception stays inside the dialog procedure, and the window goes on.
TEST_F(LookupMemoryTest, AnAllocationFailureInAHandlerIsReportedAndTheWindowGoesOn) {
    OpenLookupFixture();
    Choose(IDC_CATEGORY, "Time");
    // The category's name is copied only when its definition is shown, the
    // last step of the choice; the list still shows "Length".
    FindCategory(db, 0)->name = kLongName;
    failing_allocation::FailNextAllocationOfSize(kLongNameCopy);
    Choose(IDC_CATEGORY, "Length");
    failing_allocation::Disarm();
    EXPECT_EQ(boxes.Shown(), std::vector<ShownMessageBox>{kNoMemoryBox});
    ASSERT_TRUE(::IsWindow(hwnd));
    // The steps before the failure were done: the units of Length are in.
    EXPECT_EQ(SelectedText(IDC_INPUT_UNIT), "metre");

    // And the window works on.
    Choose(IDC_OUTPUT_UNIT, "inch");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "39.3700787401575");
    EXPECT_EQ(Text(IDC_DEFINITION_LABEL), "inch");
    EXPECT_EQ(boxes.Shown().size(), 1u);
}
