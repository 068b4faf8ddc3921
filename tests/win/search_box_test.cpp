// The Search Box run from the real main window's menu: the hit list as the
// user types, and what a double-clicked hit does to the main window by where
// its focus was last.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "tests/win/search_and_results_fixture.h"
#include "tests/win/support/dialog_driver.h"
#include "tests/win/support/help_call_recorder.h"

using namespace quillon;

namespace {

using SearchBoxTest = LookupWindowTest;

// Compared with boxes.Shown() to check that no message box came up during a test.
const std::vector<ShownMessageBox> kNoBoxes;

// The fixture database in BuildLookupFixture order, each category followed by its units and each
// unit by its variants. It has 21 lines, with Length twice, and is what the list shows once the
// search text is emptied after a keystroke.
const std::vector<std::string> kWholeDatabase{
    "Length",
    "Length -> metre",
    "Length -> metre -> plain",
    "Length -> metre -> kilo",
    "Length -> metre -> milli",
    "Length -> inch",
    "Length -> mile",
    "Length -> Nautical MILE",
    "Time",
    "Time -> second",
    "Time -> minute",
    "Time -> metric hour",
    "Speed",
    "Speed -> length per time",
    "Speed -> knot",
    "Broken",
    "Broken -> base",
    "Broken -> lost",
    "Length",
    "Length -> foot",
    "Empty",
};

std::vector<std::string> Hits(HWND box) {
    return ListLines(::GetDlgItem(box, IDC_SEARCH_LIST));
}

// The width of the list's widest line in its own font, in pixels.
int WidestLine(HWND list) {
    HDC dc = ::GetDC(list);
    HGDIOBJ previous =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(list, WM_GETFONT, 0, 0)));
    int widest = 0;
    for (const std::string& line : ListLines(list)) {
        SIZE size{};
        ::GetTextExtentPoint32A(dc, line.data(), static_cast<int>(line.size()), &size);
        widest = std::max<int>(widest, size.cx);
    }
    ::SelectObject(dc, previous);
    ::ReleaseDC(list, dc);
    return widest;
}

// Types text, then double-clicks the hit line that reads line.
void ChooseHit(HWND box, const std::string& text, const std::string& line) {
    // A failed ASSERT_GE returns from ChooseHit only; the box stays open and is cancelled by the
    // Search timer once the script ends.
    TypeSearchText(box, text);
    const int index = LineIndex(::GetDlgItem(box, IDC_SEARCH_LIST), line);
    ASSERT_GE(index, 0) << "no hit line \"" << line << "\"";
    DoubleClickHit(box, index);
}

TEST_F(SearchBoxTest, TheHitListFollowsEveryKeystroke) {
    OpenLookupFixture();
    Search([&](HWND box) {
        EXPECT_EQ(WindowTextWithTimeout(box), "Search Box - Quillon Unit Converter");
        // Nothing until the first keystroke.
        EXPECT_TRUE(Hits(box).empty());
        EXPECT_EQ(ControlText(box, IDC_LOOKUP_COUNT), "");

        struct Case {
            const char* text;
            std::vector<std::string> hits;
            const char* count;
        };
        // Matching is case-sensitive and looks at each line's last name only. "me" finds the unit
        // metre but none of its variants plain, kilo and milli, and it finds the category Time but
        // not Length. The count reads "1 item" in the singular and "no items" for zero.
        const Case cases[] = {
            // A category line comes before its matching units.
            {"me",
             {"Length -> metre", "Time", "Time -> metric hour", "Speed -> length per time"},
             "Found: 4 items"},
            {"MILE", {"Length -> Nautical MILE"}, "Found: 1 item"},
            {"mile", {"Length -> mile"}, "Found: 1 item"},
            {"zzz", {}, "Found no items"},
            // The last character deleted: the whole database.
            {"", kWholeDatabase, "Found: 21 items"},
            // Typing on narrows what was found; deleting finds more again.
            {"i",
             {"Length -> metre -> plain", "Length -> metre -> kilo", "Length -> metre -> milli",
              "Length -> inch", "Length -> mile", "Length -> Nautical MILE", "Time",
              "Time -> minute", "Time -> metric hour", "Speed -> length per time"},
             "Found: 10 items"},
            {"il",
             {"Length -> metre -> kilo", "Length -> metre -> milli", "Length -> mile"},
             "Found: 3 items"},
            {"mil", {"Length -> metre -> milli", "Length -> mile"}, "Found: 2 items"},
            {"mi",
             {"Length -> metre -> milli", "Length -> mile", "Time -> minute"},
             "Found: 3 items"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            TypeSearchText(box, c.text);
            EXPECT_EQ(Hits(box), c.hits);
            EXPECT_EQ(ControlText(box, IDC_LOOKUP_COUNT), c.count);
        }
        // The list scrolls sideways as far as its widest line goes.
        HWND list = ::GetDlgItem(box, IDC_SEARCH_LIST);
        // Measured on the last case's three lines; the extent may exceed the widest line but must
        // not fall short of it.
        EXPECT_GE(::SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0), WidestLine(list));
    });
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
}

// Focus on the output selector makes OutputPair the target. The hit switches the category from
// Time to the first Length (index 0) and sets inch as the output, so 1 metre shows as 1 / 0.0254 =
// 39.3700787401575 inches.
TEST_F(SearchBoxTest, AUnitHitGoesIntoTheOutputSelectorAfterTheOutputHadTheFocus) {
    OpenLookupFixture();
    Choose(IDC_CATEGORY, "Time");
    Focus(IDC_OUTPUT_UNIT);
    ASSERT_EQ(dialog->Model().Target(), SearchTarget::OutputPair);

    Search([](HWND box) { ChooseHit(box, "inch", "Length -> inch"); });

    EXPECT_EQ(Selection(IDC_CATEGORY), 0);
    EXPECT_EQ(SelectedText(IDC_OUTPUT_UNIT), "inch");
    // The input side is what the category choice filled in.
    EXPECT_EQ(SelectedText(IDC_INPUT_UNIT), "metre");
    EXPECT_EQ(SelectedText(IDC_INPUT_PREFIX), "plain");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "39.3700787401575");
    EXPECT_EQ(dialog->Model().Target(), SearchTarget::OutputPair);
}

// The variant hit sets the input unit and prefix to metre and kilo, and the earlier output mile is
// chosen again: 1000 / 1609.344 gives 0.621371192237334.
TEST_F(SearchBoxTest, AVariantHitGoesIntoTheInputPairAndTheOutputSideIsPutBack) {
    OpenLookupFixture();
    Choose(IDC_CATEGORY, "Length");
    Choose(IDC_OUTPUT_UNIT, "mile");
    Focus(IDC_INPUT_UNIT);
    ASSERT_EQ(dialog->Model().Target(), SearchTarget::InputPair);

    Search([](HWND box) { ChooseHit(box, "kilo", "Length -> metre -> kilo"); });

    EXPECT_EQ(SelectedText(IDC_CATEGORY), "Length");
    EXPECT_EQ(SelectedText(IDC_INPUT_UNIT), "metre");
    EXPECT_EQ(SelectedText(IDC_INPUT_PREFIX), "kilo");
    EXPECT_EQ(SelectedText(IDC_OUTPUT_UNIT), "mile");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "0.621371192237334");
}

// Each way closes the box with inch typed but no hit taken, so Time and its default second stay.
// Enter and Esc are posted, so the box's own loop handles them after the script returns.
TEST_F(SearchBoxTest, EnterCancelAndEscApplyNothing) {
    OpenLookupFixture();
    Choose(IDC_CATEGORY, "Time");
    Focus(IDC_OUTPUT_UNIT);
    struct Way {
        const char* name;
        void (*end)(HWND box);
    };
    const Way ways[] = {
        {"Enter",
         [](HWND box) {
             HWND edit = ::GetDlgItem(box, IDC_SEARCH_TEXT);
             ::SetFocus(edit);
             ::PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
         }},
        {"Esc",
         [](HWND box) {
             HWND edit = ::GetDlgItem(box, IDC_SEARCH_TEXT);
             ::SetFocus(edit);
             ::PostMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 1);
         }},
        {"Cancel", [](HWND box) { SendCommand(box, IDCANCEL); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        bool closed = false;
        Search([&](HWND box) {
            TypeSearchText(box, "inch");
            way.end(box);
            // The keys are handled by the box's own loop once this returns.
            closed = true;
        });
        EXPECT_TRUE(closed);
        EXPECT_EQ(SelectedText(IDC_CATEGORY), "Time");
        EXPECT_EQ(SelectedText(IDC_OUTPUT_UNIT), "second");
    }
}

// The keyboard alone: from the search field, Tab to the hit list, Down to a
// hit and Enter takes it as a double-click does; Esc, Enter with no hit
// selected and Enter in the search field take nothing. Real key presses,
// handled by the box's own loop.
TEST_F(SearchBoxTest, EnterOnAHitInTheListTakesItAndEscTakesNothing) {
    OpenLookupFixture();
    struct Case {
        const char* keys;
        std::vector<std::vector<BYTE>> strokes;
        bool taken;
    };
    // Down selects the one hit that "inch" leaves, Length -> inch, so only the first case takes
    // it. The category then becomes Length, the output inch and the value 39.3700787401575;
    // otherwise Time with second to second shows 1.
    const Case cases[] = {
        {"Tab, Down, Enter", {{VK_TAB}, {VK_DOWN}, {VK_RETURN}}, true},
        {"Tab, Down, Esc", {{VK_TAB}, {VK_DOWN}, {VK_ESCAPE}}, false},
        {"Tab, Enter", {{VK_TAB}, {VK_RETURN}}, false},
        {"Enter", {{VK_RETURN}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Time and the output focus are restored for each case, because a taken hit has switched
        // the category to Length.
        Choose(IDC_CATEGORY, "Time");
        Focus(IDC_OUTPUT_UNIT);
        SearchByKeys(
            [](HWND box) {
                // The box must be in the foreground, with the field focused, for the system's key
                // presses to arrive there.
                TypeSearchText(box, "inch");
                ::SetForegroundWindow(box);
                ::SetFocus(::GetDlgItem(box, IDC_SEARCH_TEXT));
            },
            c.strokes);
        EXPECT_EQ(SelectedText(IDC_CATEGORY), c.taken ? "Length" : "Time");
        EXPECT_EQ(SelectedText(IDC_OUTPUT_UNIT), c.taken ? "inch" : "second");
        EXPECT_EQ(Text(IDC_OUTPUT_VALUE), c.taken ? "39.3700787401575" : "1");
    }
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
}

// With no target, Enter in the search field leaves it at None, while cancelling the box sets
// InputPair; after the cancel the category box still has no selection (CB_ERR).
TEST_F(SearchBoxTest, NoTargetBecomesTheInputPairWhenTheBoxIsCancelledNotOnEnter) {
    OpenLookupFixture();
    ASSERT_EQ(dialog->Model().Target(), SearchTarget::None);
    Search([](HWND box) {
        ::SetFocus(::GetDlgItem(box, IDC_SEARCH_TEXT));
        ::PostMessageW(::GetDlgItem(box, IDC_SEARCH_TEXT), WM_KEYDOWN, VK_RETURN, 1);
    });
    EXPECT_EQ(dialog->Model().Target(), SearchTarget::None);
    Search([](HWND box) { SendCommand(box, IDCANCEL); });
    EXPECT_EQ(dialog->Model().Target(), SearchTarget::InputPair);
    EXPECT_EQ(Selection(IDC_CATEGORY), CB_ERR);
}

// With no target the hit fills the input pair: 1 inch is 0.0254 against the category's default
// output metre.
TEST_F(SearchBoxTest, WithNoTargetAHitGoesIntoTheInputPair) {
    OpenLookupFixture();
    Search([](HWND box) { ChooseHit(box, "inch", "Length -> inch"); });
    EXPECT_EQ(dialog->Model().Target(), SearchTarget::InputPair);
    EXPECT_EQ(SelectedText(IDC_CATEGORY), "Length");
    EXPECT_EQ(SelectedText(IDC_INPUT_UNIT), "inch");
    // There was no output unit to put back: the category's default stays.
    EXPECT_EQ(SelectedText(IDC_OUTPUT_UNIT), "metre");
    EXPECT_EQ(SelectedText(IDC_OUTPUT_PREFIX), "plain");
    EXPECT_EQ(Text(IDC_OUTPUT_VALUE), "0.0254");
}

// Although foot belongs to the second Length, the first one (index 0) is chosen; foot is not among
// its units, so the output shows the default metre.
TEST_F(SearchBoxTest, OfTwoCategoriesOfTheSameNameTheFirstIsChosen) {
    OpenLookupFixture();
    Choose(IDC_CATEGORY, "Time");
    Focus(IDC_OUTPUT_UNIT);
    // foot is a unit of the second "Length" only.
    Search([](HWND box) { ChooseHit(box, "foot", "Length -> foot"); });
    EXPECT_EQ(Selection(IDC_CATEGORY), 0);
    EXPECT_EQ(SelectedText(IDC_OUTPUT_UNIT), "metre");
}

// Under InputSecondPrefix only the category changes; both sides then hold Length's default metre.
TEST_F(SearchBoxTest, UnderTheSecondPrefixTargetAHitChoosesItsCategoryOnly) {
    OpenLookupFixture();
    Choose(IDC_CATEGORY, "Time");
    // The focus arriving at the input second prefix selector.
    SendCommand(hwnd, IDC_INPUT_SECOND_PREFIX, CBN_SETFOCUS);
    ASSERT_EQ(dialog->Model().Target(), SearchTarget::InputSecondPrefix);
    Search([](HWND box) { ChooseHit(box, "inch", "Length -> inch"); });
    EXPECT_EQ(SelectedText(IDC_CATEGORY), "Length");
    EXPECT_EQ(SelectedText(IDC_INPUT_UNIT), "metre");
    EXPECT_EQ(SelectedText(IDC_OUTPUT_UNIT), "metre");
}

TEST_F(SearchBoxTest, AComponentRowSearchesItsCategoryAndTheHitGoesIntoTheRow) {
    OpenLookupFixture();
    struct Case {
        int focus;
        std::vector<std::string> hits;
        const char* line;
        int unitList;
        const char* unit;
        const char* output;
    };
    // A focused component row limits the search to that row's category. The input first unit lists
    // Length's units and variants without the category line, and the output second unit lists
    // Time's. Typing "x" and deleting it fills the list, which is empty before the first
    // keystroke. 0.0254 and 60 are the fixture's factors for inch and minute.
    const Case cases[] = {
        {IDC_INPUT_FIRST_UNIT,
         {"Length -> metre", "Length -> metre -> plain", "Length -> metre -> kilo",
          "Length -> metre -> milli", "Length -> inch", "Length -> mile",
          "Length -> Nautical MILE"},
         "Length -> inch",
         IDC_INPUT_FIRST_UNIT,
         "inch",
         "0.0254"},
        {IDC_OUTPUT_SECOND_UNIT,
         {"Time -> second", "Time -> minute", "Time -> metric hour"},
         "Time -> minute",
         IDC_OUTPUT_SECOND_UNIT,
         "minute",
         "60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Choose(IDC_CATEGORY, "Speed");
        Focus(c.focus);
        Search([&](HWND box) {
            TypeSearchText(box, "x");
            TypeSearchText(box, "");
            EXPECT_EQ(Hits(box), c.hits);
            ChooseHit(box, "", c.line);
        });
        // The compound category stays, with its rows.
        EXPECT_EQ(SelectedText(IDC_CATEGORY), "Speed");
        EXPECT_EQ(SelectedText(IDC_INPUT_UNIT), "length per time");
        EXPECT_EQ(SelectedText(c.unitList), c.unit);
        EXPECT_EQ(Text(IDC_OUTPUT_VALUE), c.output);
    }
    // The untouched input second row keeps Time's default second.
    EXPECT_EQ(SelectedText(IDC_INPUT_SECOND_UNIT), "second");
    EXPECT_EQ(boxes.Shown(), kNoBoxes);
}

// The target InputFirstPart set under Speed survives the switch to Time, which has no compound
// unit. The search therefore covers the whole database, and the hit goes into the input pair while
// the target stays.
TEST_F(SearchBoxTest, AComponentRowWithoutACompoundUnitSearchesEverythingForItsSide) {
    OpenLookupFixture();
    Choose(IDC_CATEGORY, "Speed");
    Focus(IDC_INPUT_FIRST_UNIT);
    Choose(IDC_CATEGORY, "Time");
    ASSERT_EQ(dialog->Model().Target(), SearchTarget::InputFirstPart);
    Search([](HWND box) {
        TypeSearchText(box, "x");
        TypeSearchText(box, "");
        EXPECT_EQ(Hits(box), kWholeDatabase);
        ChooseHit(box, "", "Length -> inch");
    });
    EXPECT_EQ(SelectedText(IDC_CATEGORY), "Length");
    EXPECT_EQ(SelectedText(IDC_INPUT_UNIT), "inch");
    EXPECT_EQ(dialog->Model().Target(), SearchTarget::InputFirstPart);
}

// The first search takes inch. The second double-clicks with index -1, which leaves no line
// selected, so nothing is taken, the box stays open and Time with second remains.
TEST_F(SearchBoxTest, ADoubleClickOnNoLineChoosesNothing) {
    OpenLookupFixture();
    Choose(IDC_CATEGORY, "Time");
    Focus(IDC_OUTPUT_UNIT);
    // An earlier choice must not come back.
    Search([](HWND box) { ChooseHit(box, "inch", "Length -> inch"); });
    Choose(IDC_CATEGORY, "Time");
    Search([](HWND box) {
        TypeSearchText(box, "zzz");
        DoubleClickHit(box, -1);
        EXPECT_TRUE(::IsWindowVisible(box));
        SendCommand(box, IDCANCEL);
    });
    EXPECT_EQ(SelectedText(IDC_CATEGORY), "Time");
    EXPECT_EQ(SelectedText(IDC_OUTPUT_UNIT), "second");
}

// WM_HELP is sent straight to the box; the recorder must then hold one call with the box's handle
// and the help file's path joined to the Search Window topic.
TEST_F(SearchBoxTest, F1OpensTheBoxsHelpTopic) {
    HelpCallRecorder help;
    OpenLookupFixture();
    HWND shown = nullptr;
    Search([&](HWND box) {
        shown = box;
        HELPINFO info{};
        info.cbSize = sizeof info;
        EXPECT_EQ(::SendMessageA(box, WM_HELP, 0, reinterpret_cast<LPARAM>(&info)), TRUE);
    });
    EXPECT_EQ(help.HelpCalls(),
              (std::vector<HelpCall>{
                  {shown, folder.Path() + "\\quillonconverter.chm::Search Window.htm"}}));
}

}  // namespace
