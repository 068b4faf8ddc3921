// The Show All Results window beside the real main window: what it lists for
// the main window's input, its filter, its lines, which of the main window's
// actions rebuild it, and the ways it opens and closes.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "framework/clipboard.h"
#include "resources/resource.h"
#include "tests/win/editor_test_support.h"
#include "tests/win/search_and_results_fixture.h"
#include "tests/win/support/dialog_driver.h"
#include "tests/win/support/fixture_database.h"
#include "tests/win/support/help_call_recorder.h"
#include "tests/win/support/remote_program.h"

using namespace quillon;

namespace {

using ResultsWindowTest = LookupWindowTest;

const std::vector<ShownMessageBox> kNoBoxes;

// One plain metre in every unit and variant of Length.
const std::vector<std::string> kLengthLines{
    "1  - plain - metre", "0.001  - kilo - metre", "1000  - milli - metre",
    "39.3701  inch",      "0.000621371  mile",     "0.000539957  Nautical MILE",
};

TEST_F(ResultsWindowTest, AnEmptyFilterListsEveryUnitWithoutVariantsAndEveryVariant) {
    OpenLookupFixture();
    Choose(IDC_CATEGORY, "Length");
    HWND window = ShowAllResults();
    ASSERT_NE(window, nullptr);

    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_EQ(WindowTextWithTimeout(window), "Show All Results - Quillon Unit Converter");
    EXPECT_EQ(ResultLines(), kLengthLines);
    EXPECT_EQ(ResultsText(IDC_RESULTS_CATEGORY), "Category selected: Length");
    EXPECT_EQ(ResultsText(IDC_RESULTS_HEADER), "1 plain metre =");
    EXPECT_EQ(ResultsText(IDC_LOOKUP_COUNT), "Found: 6 items");
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
}

TEST_F(ResultsWindowTest, TheFilterIsACaseSensitivePartOfTheUnitOrVariantName) {
    OpenLookupFixture();
    Choose(IDC_CATEGORY, "Length");
    ASSERT_NE(ShowAllResults(), nullptr);
    struct Case {
        const char* filter;
        std::vector<std::string> lines;
        const char* count;
    };
    const Case cases[] = {
        // Lower case matches lower case only, at any position.
        {"mil", {"1000  - milli - metre", "0.000621371  mile"}, "Found: 2 items"},
        {"MILE", {"0.000539957  Nautical MILE"}, "Found: 1 item"},
        // The unit's name lists all its variants; a variant's only itself.
        {"etr", {kLengthLines[0], kLengthLines[1], kLengthLines[2]}, "Found: 3 items"},
        {"kilo", {"0.001  - kilo - metre"}, "Found: 1 item"},
        {"zzz", {}, "Found no items"},
        {"", kLengthLines, "Found: 6 items"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        Filter(c.filter);
        EXPECT_EQ(ResultLines(), c.lines);
        EXPECT_EQ(ResultsText(IDC_LOOKUP_COUNT), c.count);
        EXPECT_EQ(ResultsText(IDC_RESULTS_HEADER), "1 plain metre =");
    }
    EXPECT_EQ(::SendDlgItemMessageA(ResultsWindow(), IDC_RESULTS_FILTER, EM_GETLIMITTEXT, 0, 0),
              50);
}

TEST_F(ResultsWindowTest, FollowsTheCategoryTheInputAndEnterButNotTheOutputOrTyping) {
    OpenLookupFixture();
    Choose(IDC_CATEGORY, "Length");
    HWND window = ShowAllResults();
    ASSERT_NE(window, nullptr);

    // Typing a value without Enter, and the output side, leave the list as it is.
    Type(IDC_INPUT_VALUE, "3");
    Choose(IDC_OUTPUT_UNIT, "mile");
    EXPECT_EQ(ResultsText(IDC_RESULTS_HEADER), "1 plain metre =");
    EXPECT_EQ(ResultLines(), kLengthLines);

    Choose(IDC_INPUT_PREFIX, "kilo");
    EXPECT_EQ(ResultsText(IDC_RESULTS_HEADER), "3 kilo metre =");
    EXPECT_EQ(ResultLines().front(), "3000  - plain - metre");

    Choose(IDC_INPUT_UNIT, "inch");
    EXPECT_EQ(ResultsText(IDC_RESULTS_HEADER), "3 inch");
    EXPECT_EQ(ResultLines().front(), "0.0762  - plain - metre");

    Type(IDC_INPUT_VALUE, "2.5");
    EXPECT_EQ(ResultsText(IDC_RESULTS_HEADER), "3 inch");
    PressKey(VK_RETURN);
    EXPECT_EQ(ResultsText(IDC_RESULTS_HEADER), "2.5 inch");
    EXPECT_EQ(ResultLines().front(), "0.0635  - plain - metre");

    Choose(IDC_CATEGORY, "Time");
    EXPECT_EQ(ResultsText(IDC_RESULTS_CATEGORY), "Category selected: Time");
    EXPECT_EQ(ResultsText(IDC_RESULTS_HEADER), "1 second");
    EXPECT_EQ(ResultLines(), (std::vector<std::string>{"1  second", "0.0166667  minute",
                                                       "0.000277778  metric hour"}));
    EXPECT_EQ(ResultsWindow(), window);
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
}

TEST_F(ResultsWindowTest, LinesWithoutAnInputUnitOrACategory) {
    OpenLookupFixture();
    // No category yet: the window opens with nothing in it.
    HWND window = ShowAllResults();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(ResultLines().empty());
    EXPECT_EQ(ResultsText(IDC_RESULTS_HEADER), "");
    EXPECT_EQ(ResultsText(IDC_LOOKUP_COUNT), "");

    // A category without units: the header is the value and a blank.
    Choose(IDC_CATEGORY, "Empty");
    EXPECT_TRUE(ResultLines().empty());
    EXPECT_EQ(ResultsText(IDC_RESULTS_CATEGORY), "Category selected: Empty");
    EXPECT_EQ(ResultsText(IDC_RESULTS_HEADER), "1 ");
    EXPECT_EQ(ResultsText(IDC_LOOKUP_COUNT), "Found no items");
}

// A compound category of combined units only has nothing to list: the window
// closes on it, and the next command opens a new one.
TEST_F(ResultsWindowTest, ACategoryWithNothingToListClosesTheWindowAndTheNextCommandOpensANewOne) {
    OpenFixture();
    Choose(IDC_CATEGORY, "Time");
    HWND first = ShowAllResults();
    ASSERT_NE(first, nullptr);

    Choose(IDC_CATEGORY, "Graded rates");
    EXPECT_FALSE(::IsWindow(first));
    EXPECT_FALSE(dialog->ResultsWindow().IsOpen());
    EXPECT_EQ(ResultsWindow(), nullptr);

    // Opened on such a category, it closes again at once.
    EXPECT_EQ(ShowAllResults(), nullptr);

    Choose(IDC_CATEGORY, "Time");
    HWND second = ShowAllResults();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(::IsWindowVisible(second));
    EXPECT_EQ(ResultsText(IDC_LOOKUP_COUNT), "Found: 4 items");
}

const CategoryNode* CategoryNamed(const UnitDatabase& db, const std::string& name) {
    for (const auto& category : db.categories) {
        if (category->name == name) return category.get();
    }
    return nullptr;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& shown : lines) {
        if (shown == line) return true;
    }
    return false;
}

// "1 atm in every unit": a compound category lists each of its plain units
// (each variant of one with variants) and none of its combined units, with
// the count line and the filter of a simple category.
TEST_F(ResultsWindowTest, ACompoundCategoryListsItsPlainUnitsFromAPlainInput) {
    OpenFactory();
    const CategoryNode* pressure = CategoryNamed(db, "Pressure");
    ASSERT_NE(pressure, nullptr);
    size_t plainEntries = 0;
    for (const auto& unit : pressure->units) {
        if (unit->isPlain == 1) plainEntries += unit->variants.empty() ? 1 : unit->variants.size();
    }
    ASSERT_GT(plainEntries, 25u);
    Choose(IDC_CATEGORY, "Pressure");
    ASSERT_TRUE(ShowAllResultsEnabled());
    Choose(IDC_INPUT_UNIT, "standard atmosphere (atm)");
    ASSERT_NE(ShowAllResults(), nullptr);

    const std::vector<std::string> lines = ResultLines();
    EXPECT_EQ(lines.size(), plainEntries);
    EXPECT_EQ(ResultsText(IDC_LOOKUP_COUNT), "Found: " + std::to_string(plainEntries) + " items");
    EXPECT_EQ(ResultsText(IDC_RESULTS_CATEGORY), "Category selected: Pressure");
    EXPECT_EQ(ResultsText(IDC_RESULTS_HEADER), "1 standard atmosphere (atm)");
    for (const char* line : {"101325  - pascal (Pa) - pascal (Pa)", "1  standard atmosphere (atm)",
                             "14.6959  pound-force per square inch (psi)"}) {
        EXPECT_TRUE(HasLine(lines, line)) << line;
    }
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("force per area"), std::string::npos) << line;
    }

    Filter("bar");
    EXPECT_EQ(ResultLines(), (std::vector<std::string>{"1.01325  - bar (bar) - bar (bar)",
                                                       "1013.25  - millibar (mbar) - bar (bar)",
                                                       "1.01325E+006  barye (Ba)"}));
    EXPECT_EQ(ResultsText(IDC_LOOKUP_COUNT), "Found: 3 items");
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
}

// "30 mpg to L/100 km": a combined input is read through its rows and amount,
// and the list follows the rows, the input unit and Enter.
TEST_F(ResultsWindowTest, ACompoundCategoryListsACombinedInputReadThroughItsRows) {
    OpenFactory();
    Choose(IDC_CATEGORY, "Fuel consumption");
    ASSERT_NE(ShowAllResults(), nullptr);
    Choose(IDC_INPUT_UNIT, "length per volume");
    Choose(IDC_INPUT_FIRST_UNIT, "mile (mi)");
    Choose(IDC_INPUT_SECOND_UNIT, "US gallon (gal US)");
    EXPECT_EQ(ResultsText(IDC_RESULTS_HEADER), "1 mile (mi) per 1 US gallon (gal US) =");
    Type(IDC_INPUT_VALUE, "30");
    SendCommand(hwnd, IDOK);
    PumpMessages();

    EXPECT_EQ(ResultsText(IDC_RESULTS_HEADER), "30 mile (mi) per 1 US gallon (gal US) =");
    const std::vector<std::string> lines = ResultLines();
    EXPECT_TRUE(HasLine(lines, "7.84049  litre per 100 kilometres (L/100 km)"))
        << testing::PrintToString(lines);
    EXPECT_EQ(ResultsText(IDC_LOOKUP_COUNT), "Found: 5 items");
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(" per volume"), std::string::npos) << line;
        EXPECT_EQ(line.find(" per length"), std::string::npos) << line;
    }

    // A plain input unit lists as in a simple category.
    Choose(IDC_INPUT_UNIT, "litre per kilometre (L/km)");
    EXPECT_EQ(ResultsText(IDC_RESULTS_HEADER), "30 litre per kilometre (L/km)");
    EXPECT_TRUE(HasLine(ResultLines(), "3000  litre per 100 kilometres (L/100 km)"));
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
}

bool IsTopmost(HWND window) {
    return (::GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// Whether upper comes before lower in the order of the windows on the screen.
bool IsAbove(HWND upper, HWND lower) {
    for (HWND window = ::GetWindow(upper, GW_HWNDNEXT); window;
         window = ::GetWindow(window, GW_HWNDNEXT)) {
        if (window == lower) return true;
    }
    return false;
}

std::string MenuText(HMENU menu, int position) {
    char text[128] = {};
    ::GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    return text;
}

// "Always on Top" in the system menu, before the About item, which stays the
// last after its separator: checked while the main window stays over other
// windows; Show All Results and the Search Box stay over it all the while.
TEST_F(ResultsWindowTest, AlwaysOnTopKeepsTheMainWindowOverOthersAndItsLookupWindowsOverIt) {
    OpenLookupFixture();
    Choose(IDC_CATEGORY, "Length");
    HWND results = ShowAllResults();
    ASSERT_NE(results, nullptr);
    HMENU menu = ::GetSystemMenu(hwnd, FALSE);
    ASSERT_NE(menu, nullptr);
    const int count = ::GetMenuItemCount(menu);
    ASSERT_GE(count, 4);
    EXPECT_EQ(MenuText(menu, count - 1), "&About Quillon...");
    EXPECT_TRUE(::GetMenuState(menu, count - 2, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(MenuText(menu, count - 3), "Always on &Top");
    EXPECT_EQ(::GetMenuItemID(menu, count - 3), static_cast<UINT>(IDM_ALWAYS_ON_TOP));
    EXPECT_TRUE(::GetMenuState(menu, count - 4, MF_BYPOSITION) & MF_SEPARATOR);

    // Another program's window, made active after the converter.
    HWND other = ::CreateWindowExA(0, "STATIC", "another program", WS_POPUP | WS_VISIBLE, 0, 0, 200,
                                   100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    struct Step {
        const char* name;
        bool on;
    };
    for (const Step step : {Step{"on", true}, Step{"off", false}, Step{"on again", true}}) {
        SCOPED_TRACE(step.name);
        ::SendMessageA(hwnd, WM_SYSCOMMAND, IDM_ALWAYS_ON_TOP, 0);
        PumpMessages();
        ::SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        PumpMessages();
        EXPECT_EQ(IsTopmost(hwnd), step.on);
        EXPECT_EQ((::GetMenuState(menu, IDM_ALWAYS_ON_TOP, MF_BYCOMMAND) & MF_CHECKED) != 0,
                  step.on);
        EXPECT_EQ(IsAbove(hwnd, other), step.on);
        EXPECT_TRUE(IsAbove(results, hwnd));
        EXPECT_EQ(MenuText(menu, ::GetMenuItemCount(menu) - 1), "&About Quillon...");
    }
    // The Search Box opened now stays over the window too.
    bool boxAbove = false;
    Search([&](HWND box) { boxAbove = IsAbove(box, hwnd) && IsTopmost(box); });
    EXPECT_TRUE(boxAbove);
    ::DestroyWindow(other);
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
}

TEST_F(ResultsWindowTest, TheCommandOnAnOpenWindowOnlyBringsItToTheFront) {
    OpenLookupFixture();
    Choose(IDC_CATEGORY, "Length");
    HWND window = ShowAllResults();
    ASSERT_NE(window, nullptr);
    Filter("in");
    ASSERT_EQ(ResultLines().size(), 2u);
    ::SetActiveWindow(hwnd);
    PumpMessages();
    ASSERT_EQ(::GetActiveWindow(), hwnd);
    SetControlText(hwnd, IDC_INPUT_VALUE, "7");

    EXPECT_EQ(ShowAllResults(), window);
    EXPECT_EQ(::GetActiveWindow(), window);
    // Not rebuilt: the new value is not read.
    EXPECT_EQ(ResultsText(IDC_RESULTS_HEADER), "1 plain metre =");
    EXPECT_EQ(ResultLines(), (std::vector<std::string>{kLengthLines[0], kLengthLines[3]}));
}

// A key pressed in the filter while the main window's modal loop runs: that
// loop passes every message through the dialog manager of the main window.
void PressKeyInModalLoop(HWND mainWindow, HWND control, UINT key) {
    ::SetFocus(control);
    ::PostMessageW(control, WM_KEYDOWN, key, 1);
    ::PostMessageW(control, WM_KEYUP, key, 0xC0000001);
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (::IsDialogMessageW(mainWindow, &message)) continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

TEST_F(ResultsWindowTest, CancelCloseEscAndEnterDestroyTheWindow) {
    OpenLookupFixture();
    Choose(IDC_CATEGORY, "Length");
    struct Way {
        const char* name;
        void (*close)(HWND mainWindow, HWND window);
    };
    const Way ways[] = {
        {"Cancel", [](HWND, HWND window) { SendCommand(window, IDCANCEL); }},
        {"Close", [](HWND, HWND window) { ::SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"Esc",
         [](HWND mainWindow, HWND window) {
             PressKeyInModalLoop(mainWindow, ::GetDlgItem(window, IDC_RESULTS_FILTER), VK_ESCAPE);
         }},
        {"Enter",
         [](HWND mainWindow, HWND window) {
             PressKeyInModalLoop(mainWindow, ::GetDlgItem(window, IDC_RESULTS_FILTER), VK_RETURN);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        HWND window = ShowAllResults();
        ASSERT_NE(window, nullptr);
        way.close(hwnd, window);
        PumpMessages();
        EXPECT_FALSE(::IsWindow(window));
        EXPECT_FALSE(dialog->ResultsWindow().IsOpen());
        EXPECT_EQ(dialog->ResultsWindow().window, nullptr);
    }
    HWND fresh = ShowAllResults();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(ResultLines(), kLengthLines);
}

RECT WindowRect(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

TEST_F(ResultsWindowTest, OpensBesideTheMainWindowAndOnTheWorkArea) {
    OpenLookupFixture();
    Choose(IDC_CATEGORY, "Length");
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const RECT main = WindowRect(hwnd);
    const int width = main.right - main.left;
    const int height = main.bottom - main.top;
    enum class Side { kRight, kLeft, kEither };
    struct Case {
        const char* name;
        RECT mainAt;  // left, top, right, bottom
        Side side;
    };
    const int workWidth = work.right - work.left;
    const Case cases[] = {
        {"room on the right",
         {work.left, work.top + 30, work.left + width, work.top + 30 + height},
         Side::kRight},
        {"room on the left only",
         {work.right - width, work.top + 60, work.right, work.top + 60 + height},
         Side::kLeft},
        {"room on neither side",
         {work.left + 40, work.bottom - height / 2, work.right - 40, work.bottom + height / 2},
         Side::kEither},
    };
    ASSERT_GT(workWidth, 2 * width) << "the work area fits the first two cases";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::SetWindowPos(hwnd, nullptr, c.mainAt.left, c.mainAt.top, c.mainAt.right - c.mainAt.left,
                       c.mainAt.bottom - c.mainAt.top, SWP_NOZORDER | SWP_NOACTIVATE);
        HWND window = ShowAllResults();
        ASSERT_NE(window, nullptr);
        const RECT shown = WindowRect(window);
        const RECT owner = WindowRect(hwnd);
        EXPECT_GE(shown.left, work.left);
        EXPECT_GE(shown.top, work.top);
        EXPECT_LE(shown.right, work.right);
        EXPECT_LE(shown.bottom, work.bottom);
        switch (c.side) {
            case Side::kRight:
                EXPECT_EQ(shown.left, owner.right);
                EXPECT_EQ(shown.top, owner.top);
                break;
            case Side::kLeft:
                EXPECT_EQ(shown.right, owner.left);
                EXPECT_EQ(shown.top, owner.top);
                break;
            case Side::kEither:
                // Pushed against the work area's edge, where it covers the least.
                EXPECT_TRUE(shown.left == work.left || shown.right == work.right);
                EXPECT_EQ(shown.bottom, work.bottom);
                break;
        }
        SendCommand(window, IDCANCEL);
        PumpMessages();
        ASSERT_FALSE(::IsWindow(window));
    }
}

TEST_F(ResultsWindowTest, TabMovesThroughTheWindowInTheMainWindowsModalLoop) {
    OpenLookupFixture();
    Choose(IDC_CATEGORY, "Length");
    HWND window = ShowAllResults();
    ASSERT_NE(window, nullptr);
    HWND filter = ::GetDlgItem(window, IDC_RESULTS_FILTER);
    PressKeyInModalLoop(hwnd, filter, VK_TAB);
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(window, IDC_RESULTS_LIST));
}

TEST_F(ResultsWindowTest, AFailingWalkShowsItsMessageAndLeavesTheMainOutputAlone) {
    OpenLookupFixture();
    Choose(IDC_CATEGORY, "Broken");
    Type(IDC_INPUT_VALUE, "5");
    PressKey(VK_RETURN);
    ASSERT_EQ(Text(IDC_OUTPUT_VALUE), "5");
    ASSERT_EQ(boxes.Shown(), kNoBoxes);

    ASSERT_NE(ShowAllResults(), nullptr);
    EXPECT_EQ(boxes.Shown(), std::vector<ShownMessageBox>{kWalkFailedBox});
    // The failing side counts as 1.
    EXPECT_EQ(ResultLines(), (std::vector<std::string>{"5  base", "5  lost"}));
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "5");
    EXPECT_EQ(dialog->Model().Picture().outputValue, 5.0);
}

// Factors that are not numbers, as a damaged or hand-made file holds them:
// the lines say so instead of "nan", or the 0 an infinite factor gives; the
// main window's one message is the only box.
TEST_F(ResultsWindowTest, AValueThatIsNotANumberSaysSoInItsLine) {
    UnitDatabase source;
    test_database::AddNonFiniteLength(source);
    Open(source);
    Choose(IDC_CATEGORY, "Length");
    ASSERT_NE(ShowAllResults(), nullptr);
    EXPECT_EQ(ResultLines(),
              (std::vector<std::string>{"1  metre", "39.3701  inch", "not a number  broken",
                                        "not a number  endless", "not a number  via broken",
                                        "2  - fine - gauge", "not a number  - lost - gauge"}));
    EXPECT_EQ(boxes.Shown(), kNoBoxes);

    Choose(IDC_INPUT_UNIT, "endless");
    EXPECT_EQ(boxes.Shown().size(), 1u);
    const std::vector<std::string> lines = ResultLines();
    ASSERT_EQ(lines.size(), 7u);
    for (const std::string& line : lines) {
        EXPECT_TRUE(line.starts_with("not a number  ")) << line;
    }
}

// Copy and Copy all take what the list shows now, its filter included, each
// value with the 15 digits the main window shows (the list shows six); with
// no line selected, or no lines, the clipboard keeps what it had.
TEST_F(ResultsWindowTest, CopyTakesTheLinesTheListShowsNow) {
    OpenLookupFixture();
    HWND window = ShowAllResults();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(CopyTextToClipboard(nullptr, "before"));
    SendCommand(window, ID_RESULTS_COPY_ALL);
    EXPECT_EQ(ClipboardText(), "before");

    Choose(IDC_CATEGORY, "Length");
    SendCommand(window, ID_RESULTS_COPY);
    EXPECT_EQ(ClipboardText(), "before");

    Filter("mil");
    EXPECT_EQ(ResultLines(),
              (std::vector<std::string>{"1000  - milli - metre", "0.000621371  mile"}));
    SendCommand(window, ID_RESULTS_COPY_ALL);
    EXPECT_EQ(ClipboardText(), "1000\tmilli - metre\r\n0.000621371192237334\tmile\r\n");
    ::SendDlgItemMessageA(window, IDC_RESULTS_LIST, LB_SETSEL, TRUE, 1);
    SendCommand(window, ID_RESULTS_COPY);
    EXPECT_EQ(ClipboardText(), "0.000621371192237334\tmile\r\n");
}

TEST_F(ResultsWindowTest, LongNamesGiveWholeLines) {
    const std::string unitName(49, 'u');
    const std::string variantName(49, 'v');
    UnitDatabase source;
    CategoryNode& category = AddCategory(source, std::string(49, 'c'));
    UnitNode& unit = AddUnit(source, category, unitName, true);
    Relate(AddVariant(source, unit, variantName, true), 1, unitName, variantName);
    Open(source);
    Choose(IDC_CATEGORY, 0);
    ASSERT_NE(ShowAllResults(), nullptr);
    EXPECT_EQ(ResultLines(), std::vector<std::string>{"1  - " + variantName + " - " + unitName});
    EXPECT_EQ(ResultsText(IDC_RESULTS_HEADER), "1 " + variantName + " " + unitName + " =");
    EXPECT_EQ(ResultsText(IDC_RESULTS_CATEGORY), "Category selected: " + std::string(49, 'c'));
}

TEST_F(ResultsWindowTest, F1OpensTheWindowsHelpTopic) {
    HelpCallRecorder help;
    OpenLookupFixture();
    HWND window = ShowAllResults();
    ASSERT_NE(window, nullptr);
    HELPINFO info{};
    info.cbSize = sizeof info;
    EXPECT_EQ(::SendMessageA(window, WM_HELP, 0, reinterpret_cast<LPARAM>(&info)), TRUE);
    EXPECT_EQ(
        help.HelpCalls(),
        (std::vector<HelpCall>{
            {window, folder.Path() + "\\quillonconverter.chm::Show All Results Window.htm"}}));
}

// Typing a character in the list moves to the next line that starts with it,
// round to the top, as in a list with strings: the window leaves the list's
// WM_CHARTOITEM to the list.
TEST_F(ResultsWindowTest, ACharacterTypedInTheListMovesToTheNextLineStartingWithIt) {
    OpenLookupFixture();
    Choose(IDC_CATEGORY, "Length");
    HWND window = ShowAllResults();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(ResultLines(), kLengthLines);
    HWND list = ::GetDlgItem(window, IDC_RESULTS_LIST);
    const struct {
        UINT key;
        int line;
    } steps[] = {
        {'0', 1}, {'0', 4}, {'0', 5}, {'0', 1},
        {'3', 3}, {'1', 0}, {'X', 0},  // no line starts with it: the caret stays
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(static_cast<char>(step.key));
        PressKeyInModalLoop(hwnd, list, step.key);
        EXPECT_EQ(::SendMessageA(list, LB_GETCARETINDEX, 0, 0), step.line);
    }
    EXPECT_EQ(ResultLines(), kLengthLines);
}

// The unit editor changes the store while the window is open beside it, and
// the user types on in the window's filter: the lines are the store's as it
// is now, although the filter only grew since the lines before. (Work kept
// from the keystroke before the change would miss the new unit, or worse.)
TEST_F(ResultsWindowTest, AKeystrokeAfterTheEditorChangedTheStoreListsItAsItIsNow) {
    UnitDatabase source;
    BuildLookupFixture(source);
    Open(source);
    // The editor writes its changes here.
    ASSERT_TRUE(WriteDatabaseFile(source, "units.qvx"));
    db.currentPath = folder.Path() + "\\units.qvx";
    Choose(IDC_CATEGORY, "Length");
    HWND window = ShowAllResults();
    ASSERT_NE(window, nullptr);
    // The user types into the window, which is the active one.
    ASSERT_EQ(::GetActiveWindow(), window);
    Filter("i");
    Filter("in");
    Filter("inc");
    ASSERT_EQ(ResultLines(), std::vector<std::string>{"39.3701  inch"});

    std::vector<std::string> lines;
    std::string count;
    ModalScript script("Add/Modify/Delete Units - Quillon Unit Converter", [&](HWND editor) {
        // One mince is 2 plain metres.
        TypeText(editor, IDC_EDITOR_UNIT, "mince");
        PickItem(editor, IDC_EDITOR_REF_UNIT, 0);
        PickItem(editor, IDC_EDITOR_REF_PREFIX, 0);
        TypeText(editor, IDC_EDITOR_VALUE, "2");
        ClickButton(editor, IDC_EDITOR_ADD_MODIFY);
        ::SetActiveWindow(window);
        Filter("ince");
        lines = ResultLines();
        count = ResultsText(IDC_LOOKUP_COUNT);
        ClickButton(editor, IDCANCEL);
    });
    SendCommand(hwnd, ID_MAIN_ADD_SIMPLE, 0);
    PumpMessages();
    ASSERT_TRUE(script.Ran());
    EXPECT_EQ(lines, std::vector<std::string>{"0.5  mince"});
    EXPECT_EQ(count, "Found: 1 item");
    EXPECT_EQ(boxes.Shown(), kNoBoxes);

    // The main window shows the file afresh, with no category chosen.
    Choose(IDC_CATEGORY, "Length");
    Filter("mi");
    EXPECT_EQ(ResultLines(), (std::vector<std::string>{"1000  - milli - metre", "0.000621371  mile",
                                                       "0.5  mince"}));
}

TEST_F(ResultsWindowTest, AnOpenWindowGoesWithTheMainWindow) {
    OpenLookupFixture();
    Choose(IDC_CATEGORY, "Length");
    HWND window = ShowAllResults();
    ASSERT_NE(window, nullptr);
    dialog.reset();
    EXPECT_FALSE(::IsWindow(window));
}

}  // namespace
