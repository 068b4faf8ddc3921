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

using namespace quillon;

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

// The drop list of a combo box that has no room for one entry: it answers
// LB_ERRSPACE to that entry's LB_ADDSTRING and stores every other one.
class DropListWithoutRoomFor {
   public:
    DropListWithoutRoomFor(HWND combo, const std::string& entry) {
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        EXPECT_TRUE(::GetComboBoxInfo(combo, &info));
        m_list = info.hwndList;
        s_entry = entry;
        s_procedure = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(m_list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
    }
    ~DropListWithoutRoomFor() {
        ::SetWindowLongPtrA(m_list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s_procedure));
    }

   private:
    static LRESULT CALLBACK Procedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == LB_ADDSTRING && reinterpret_cast<const char*>(lParam) == s_entry) {
            return LB_ERRSPACE;
        }
        return ::CallWindowProcA(s_procedure, list, message, wParam, lParam);
    }
    static inline WNDPROC s_procedure = nullptr;
    static inline std::string s_entry;
    HWND m_list = nullptr;
};

// A unit list that cannot store an entry stops before it: the entries after
// it would sit one place early, and picking one would convert with the unit
// below it. The user is told once and the units shown convert as they read.
TEST_F(LookupMemoryTest, AUnitListThatCannotStoreAnEntryStopsBeforeIt) {
    OpenLookupFixture();
    {
        DropListWithoutRoomFor full(::GetDlgItem(hwnd, IDC_INPUT_UNIT), "mile");
        Choose(IDC_CATEGORY, "Length");
    }
    EXPECT_EQ(boxes.Shown(), std::vector<ShownMessageBox>{kNoMemoryBox});
    EXPECT_EQ(Items(IDC_INPUT_UNIT), (std::vector<std::string>{"metre", "inch"}));
    EXPECT_EQ(Items(IDC_OUTPUT_UNIT).size(), 4u);

    Choose(IDC_INPUT_UNIT, "inch");
    Choose(IDC_OUTPUT_UNIT, "metre");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "0.0254");
    EXPECT_EQ(boxes.Shown().size(), 1u);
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
