/*
 * Builds a small unit database for the lookup tests and drives the main window's two lookup
 * commands on the test's own thread. Show All Results is a command followed by a message pump,
 * after which the results window is read through the dialog object. Search Item runs the Search
 * Box modally inside SendCommand. A thread timer set beforehand therefore has RunSearchScript find
 * the box, run the caller's script once, optionally press keys and cancel a box left open. The
 * global g_script carries that state between caller and callback and is emptied when the command
 * returns.
 */
#include "tests/win/search_and_results_fixture.h"

#include "lookup/show_dialog.h"
#include "resources/resource.h"
#include "tests/win/support/dialog_driver.h"
#include "tests/win/support/fixture_database.h"
#include "tests/win/support/remote_program.h"

using namespace quillon;

// Holds the awkward cases: variants under metre, a capitalised Nautical MILE beside mile, a
// compound Speed, a unit related to Nowhere (which no unit here is named), a second Length and an
// empty category. Its 6 categories, 12 units and 3 variants make the 21 of kLookupFixtureEntries.
void BuildLookupFixture(UnitDatabase& db) {
    CategoryNode& length = AddCategory(db, "Length");
    UnitNode& metre = AddUnit(db, length, "metre", true);
    Relate(AddVariant(db, metre, "plain", true), 1, "metre", "plain");
    Relate(AddVariant(db, metre, "kilo"), 1000, "metre", "plain");
    Relate(AddVariant(db, metre, "milli"), 0.001, "metre", "plain");
    Relate(AddUnit(db, length, "inch"), 0.0254, "metre", "plain");
    Relate(AddUnit(db, length, "mile"), 1609.344, "metre", "plain");
    Relate(AddUnit(db, length, "Nautical MILE"), 1852, "metre", "plain");

    CategoryNode& time = AddCategory(db, "Time");
    AddUnit(db, time, "second", true);
    Relate(AddUnit(db, time, "minute"), 60, "second");
    Relate(AddUnit(db, time, "metric hour"), 3600, "second");

    CategoryNode& speed = AddCategory(db, "Speed", false);
    UnitNode& lengthPerTime = AddUnit(db, speed, "length per time", true);
    // No longer plain and given two category names, length per time becomes the compound unit
    // whose component rows use Length and Time.
    lengthPerTime.isPlain = 0;
    lengthPerTime.firstCategoryName = "Length";
    lengthPerTime.secondCategoryName = "Time";
    Relate(AddUnit(db, speed, "knot"), 0.514444, "length per time");

    CategoryNode& broken = AddCategory(db, "Broken");
    AddUnit(db, broken, "base", true);
    Relate(AddUnit(db, broken, "lost"), 2, "Nowhere");

    CategoryNode& lengthAgain = AddCategory(db, "Length");
    AddUnit(db, lengthAgain, "foot", true);

    AddCategory(db, "Empty");
}

void LookupWindowTest::OpenLookupFixture() {
    UnitDatabase source;
    BuildLookupFixture(source);
    Open(source);
}

// The pump lets the window handle what its opening posted before the handle is read.
HWND LookupWindowTest::ShowAllResults() {
    SendCommand(hwnd, ID_MAIN_SHOW_ALL_RESULTS, 0);
    PumpMessages();
    return ResultsWindow();
}

HWND LookupWindowTest::ResultsWindow() const {
    if (!dialog->ResultsWindow().IsOpen()) return nullptr;
    return dialog->ResultsWindow().window->GetSafeHwnd();
}

std::vector<std::string> LookupWindowTest::ResultLines() const {
    HWND window = ResultsWindow();
    if (!window) return {};
    return ListLines(::GetDlgItem(window, IDC_RESULTS_LIST));
}

std::string LookupWindowTest::ResultsText(int id) const {
    HWND window = ResultsWindow();
    return window ? ControlText(window, id) : "(no window)";
}

// ASSERT_NE returns from Filter only; the calling test goes on, already marked failed.
void LookupWindowTest::Filter(const std::string& text) {
    HWND window = ResultsWindow();
    ASSERT_NE(window, nullptr);
    SetControlText(window, IDC_RESULTS_FILTER, text);
    PumpMessages();
}

namespace {

constexpr const char* kSearchBoxCaption = "Search Box - Quillon Unit Converter";

// script points at the caller's function, alive until SendCommand returns; strokes stays null for
// Search; ran keeps the script to one run; ticksAfterKeys counts ticks once keysPressed is set.
struct SearchScript {
    const std::function<void(HWND)>* script = nullptr;
    const std::vector<std::vector<BYTE>>* strokes = nullptr;
    bool ran = false;
    bool keysPressed = false;
    int ticksAfterKeys = 0;
};
// Global because a windowless thread timer passes its callback no data of the caller's; it is
// filled before each timer and emptied afterwards.
SearchScript g_script;

// Timer ticks come only when the thread has nothing else to handle, so the
// keys have been handled by the first of them; a few more for good measure.
constexpr int kTicksAfterKeys = 10;

// FALSE stops the enumeration at the first visible window with that caption; hidden ones are
// passed over.
BOOL CALLBACK FindSearchBox(HWND window, LPARAM found) {
    char caption[128] = {};
    ::GetWindowTextA(window, caption, sizeof caption);
    if (std::string(caption) != kSearchBoxCaption || !::IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

HWND SearchBoxOfThisThread() {
    HWND box = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindSearchBox, reinterpret_cast<LPARAM>(&box));
    return box;
}

// Runs inside the Search Box's modal loop once the box is up. A script that
// pumps messages itself sees no more ticks of this timer: it is killed first,
// or, when keys are to follow, the ticks wait for them.
void CALLBACK RunSearchScript(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = SearchBoxOfThisThread();
    // Ticks one to nine after the keys only wait; the tenth kills the timer and cancels a box
    // still open, and a box already gone ends the timer at once.
    if (g_script.keysPressed) {
        // The box's loop has handled the keys by now.
        if (box && ++g_script.ticksAfterKeys < kTicksAfterKeys) return;
        ::KillTimer(nullptr, timer);
        if (box) ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return;
    }
    // ran stops a tick that arrives while a script is pumping messages from starting the script
    // again.
    if (!box || g_script.ran) return;
    g_script.ran = true;
    // With no keys to follow, the timer goes before the script runs, so no tick nests inside it.
    if (!g_script.strokes) ::KillTimer(nullptr, timer);
    (*g_script.script)(box);
    const bool open = ::IsWindow(box) && ::IsWindowVisible(box);
    if (open && g_script.strokes) {
        // The keys go through the system's input, so the box reads them only after this callback
        // has returned.
        for (const std::vector<BYTE>& stroke : *g_script.strokes) PressShortcut(stroke);
        g_script.keysPressed = true;
        return;  // the timer goes on until the keys are handled
    }
    ::KillTimer(nullptr, timer);
    if (open) ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

}  // namespace

// SendCommand returns only when the modal box has closed, so the timer does all the work; ran then
// tells whether the box was ever found.
void LookupWindowTest::Search(const std::function<void(HWND box)>& script) {
    g_script = {&script, nullptr, false, false, 0};
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, &RunSearchScript);
    SendCommand(hwnd, ID_MAIN_SEARCH_ITEM, 0);
    ::KillTimer(nullptr, timer);
    EXPECT_TRUE(g_script.ran) << "the Search Box did not open";
    g_script = {};
    PumpMessages();
}

void LookupWindowTest::SearchByKeys(const std::function<void(HWND box)>& prepare,
                                    const std::vector<std::vector<BYTE>>& strokes) {
    g_script = {&prepare, &strokes, false, false, 0};
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, &RunSearchScript);
    SendCommand(hwnd, ID_MAIN_SEARCH_ITEM, 0);
    ::KillTimer(nullptr, timer);
    EXPECT_TRUE(g_script.ran) << "the Search Box did not open";
    g_script = {};
    PumpMessages();
}

// Each line is sized by LB_GETTEXTLEN plus the terminator, then cut to what LB_GETTEXT copied; a
// negative (error) result gives an empty line.
std::vector<std::string> ListLines(HWND list) {
    std::vector<std::string> lines;
    const LRESULT count = ::SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = ::SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
        const LRESULT copied = ::SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i),
                                              reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
        lines.push_back(text);
    }
    return lines;
}

void TypeSearchText(HWND box, const std::string& text) {
    SetControlText(box, IDC_SEARCH_TEXT, text);
}

// Sends the notification the list would send its parent on a double-click; index -1 clears the
// selection, as a click on no line does.
void DoubleClickHit(HWND box, int index) {
    HWND list = ::GetDlgItem(box, IDC_SEARCH_LIST);
    ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDC_SEARCH_LIST, LBN_DBLCLK),
                   reinterpret_cast<LPARAM>(list));
}

int LineIndex(HWND list, const std::string& text) {
    const std::vector<std::string> lines = ListLines(list);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == text) return static_cast<int>(i);
    }
    return -1;
}
