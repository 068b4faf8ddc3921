#pragma once
// The main window over a small database for the Search Box and the Show All
// Results window, with the user's actions on both.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/win/mode_test_fixture.h"

//   Length (simple): metre (default) with variants plain (default), kilo and
//     milli; inch; mile; "Nautical MILE".
//   Time (simple): second (default); minute; metric hour.
//   Speed (compound): length per time (combined Length/Time, default); knot.
//   Broken (simple): base (default); lost (relates to a unit that is not there).
//   Length again (simple): foot (default).
//   Empty (simple, no units).
void BuildLookupFixture(quillon::UnitDatabase& db);
// Categories, units and variants of that database.
inline constexpr int kLookupFixtureEntries = 21;

class LookupWindowTest : public ConverterWindowTest {
   protected:
    void OpenLookupFixture();

    // --- Show All Results ---
    // Menu command "Show All Results"; the window it opened or activated.
    HWND ShowAllResults();
    // The results window as the main window knows it; null when none.
    HWND ResultsWindow() const;
    std::vector<std::string> ResultLines() const;
    std::string ResultsText(int id) const;
    // The user types text into the filter edit (each change refreshes).
    void Filter(const std::string& text);

    // --- Search Box ---
    // Menu command "Search Item": script drives the Search Box from inside
    // its modal loop, as the user would. The box is cancelled afterwards if
    // the script left it open, so that a failing test cannot hang.
    void Search(const std::function<void(HWND box)>& script);
    // The same, and then the keys of each stroke are pressed together through
    // the system's input, stroke after stroke, for the box's own loop to
    // handle as it handles a user's keys. A box still open some ticks after
    // they were handled is cancelled.
    void SearchByKeys(const std::function<void(HWND box)>& prepare,
                      const std::vector<std::vector<BYTE>>& strokes);
};

// The lines of a list box of this thread.
std::vector<std::string> ListLines(HWND list);
// The user types text into the search field.
void TypeSearchText(HWND box, const std::string& text);
// The user double-clicks the line at index of the hit list.
void DoubleClickHit(HWND box, int index);
// The index of the line with that text, or -1.
int LineIndex(HWND list, const std::string& text);
