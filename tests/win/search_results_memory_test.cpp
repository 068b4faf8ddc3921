// A hit of the Search Box or an entry of the Show All Results list that
// cannot be stored: the user is told "Not enough memory!", the line is left
// out and the rest of the list is built. The failure is made real by this
// program's own operator new, which fails the first allocation of a size the
// test names; the test gives one name a length no other allocation has.

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "tests/win/search_and_results_fixture.h"
#include "tests/win/support/dialog_driver.h"

// The replacement below pairs malloc with free itself; the compiler cannot see
// that and would warn where it inlines a delete of a new-ed object.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<std::size_t> g_failingSize{0};
}

void* operator new(std::size_t size) {
    std::size_t armed = g_failingSize.load();
    if (armed != 0 && size == armed && g_failingSize.compare_exchange_strong(armed, 0)) {
        throw std::bad_alloc();
    }
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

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
        g_failingSize = kLongNameCopy;
        TypeSearchText(box, "");
        g_failingSize = 0;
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
    g_failingSize = kLongNameCopy;
    ASSERT_NE(ShowAllResults(), nullptr);
    g_failingSize = 0;
    EXPECT_EQ(boxes.Shown(), std::vector<ShownMessageBox>{kNoMemoryBox});
    EXPECT_EQ(ResultLines(),
              (std::vector<std::string>{"1  - plain - metre", "0.001  - kilo - metre",
                                        "1000  - milli - metre", "39.3701  inch",
                                        "0.000539957  Nautical MILE"}));
    EXPECT_EQ(ResultsText(IDC_LOOKUP_COUNT), "Found: 5 items");
}

}  // namespace
