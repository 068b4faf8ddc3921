// How fast the two lookup windows of the real program, QuillonConverter.exe,
// answer a keystroke, timed from outside the program as a user waits for it:
// from the keystroke until the list and its count line are final and the
// window is drawn (a Windows program: `make bench` runs it under Wine on a
// virtual display). For databases of 1,000, 10,000 and 100,000 entries:
//   (a) Search Item: a keystroke that lists every entry, and one that lists one;
//   (b) Show All Results: a filter keystroke that lists every result (each a
//       conversion), one that lists one, and a deleted character that lists one.
// Each figure is the best and the median of several runs, in milliseconds.
// Argument, optional: the Windows path of another build of the program to time.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/real_program.h"
#include "resources/resource.h"
#include "tests/support/test_database.h"

using namespace quillon;

namespace {

using namespace real_program;
using test_database::Equals;

// One category of entries - 1 units: the search lists entries lines, Show All
// Results entries - 1. One unit is named "needle", for the keystrokes that
// list one line.
void BuildDatabase(UnitDatabase& db, int entries) {
    CategoryNode& category = test_database::AddCategory(db, "Large");
    test_database::AddUnit(db, category, "unit 0", Equals(1.0, "unit 0", "", true));
    for (int i = 1; i < entries - 1; ++i) {
        const std::string name = i == entries / 2 ? "needle" : "unit " + std::to_string(i);
        test_database::AddUnit(db, category, name, Equals(1.0 + i % 7, "unit 0"));
    }
}

int RunsFor(int entries) {
    return entries >= 100000 ? 5 : 9;
}

// Where the caret is when the key is typed: at the end of the text, or with
// the whole text selected (a Backspace then empties the field).
enum class Caret { kAtEnd, kAllSelected };

// A keystroke into edit: its text is first set to before (not timed), with
// the caret as given; then key is typed, and the clock runs until the window
// is drawn. Prints the figures and checks the line count.
void MeasureKeystroke(const std::string& what, HWND window, int editId, int listId,
                      const std::string& before, Caret caret, char key, int runs,
                      LRESULT expectedLines) {
    HWND edit = ::GetDlgItem(window, editId);
    HWND list = ::GetDlgItem(window, listId);
    std::vector<double> times;
    for (int run = 0; run <= runs; ++run) {
        Ask(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(before.c_str()));
        Ask(edit, EM_SETSEL, before.size(), before.size());
        if (caret == Caret::kAllSelected) Ask(edit, EM_SETSEL, 0, -1);
        WaitUntilDrawn(window);
        const auto start = Clock::now();
        Ask(edit, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(key)), 1);
        WaitUntilDrawn(window);
        if (run > 0) times.push_back(MillisecondsSince(start));  // the first one warms up
    }
    const LRESULT lines = Ask(list, LB_GETCOUNT);
    PrintFigures(what, times);
    std::printf("    %ld lines, count line \"%s\"\n", static_cast<long>(lines),
                ControlText(window, IDC_LOOKUP_COUNT).c_str());
    if (lines != expectedLines) {
        std::printf("expected %ld lines; ended\n", static_cast<long>(expectedLines));
        std::exit(3);
    }
}

void CloseWindow(const Program& program, HWND window) {
    ::PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    program.WaitFor([&]() -> HWND { return ::IsWindow(window) ? nullptr : window; });
}

void BenchSize(const std::string& exe, const std::string& folder, int entries) {
    {
        UnitDatabase db;
        BuildDatabase(db, entries);
        WriteFactoryFile(db, folder);
    }
    Program program(exe, folder);
    HWND main = program.WaitForMainWindow(1);
    Choose(main, IDC_CATEGORY, 0);
    const int runs = RunsFor(entries);
    const std::string size = std::to_string(entries);

    ::PostMessageA(main, WM_COMMAND, ID_MAIN_SEARCH_ITEM, 0);
    HWND search = program.WaitFor([&] { return program.FindWindowWithChild(IDC_SEARCH_LIST); });
    MeasureKeystroke("(a) search, " + size + " entries: keystroke listing all", search,
                     IDC_SEARCH_TEXT, IDC_SEARCH_LIST, "#", Caret::kAllSelected, '\b', runs,
                     entries);
    MeasureKeystroke("(a) search, " + size + " entries: keystroke listing one", search,
                     IDC_SEARCH_TEXT, IDC_SEARCH_LIST, "needl", Caret::kAtEnd, 'e', runs, 1);
    CloseWindow(program, search);

    ::PostMessageA(main, WM_COMMAND, ID_MAIN_SHOW_ALL_RESULTS, 0);
    HWND results = program.WaitFor([&] { return program.FindWindowWithChild(IDC_RESULTS_LIST); });
    MeasureKeystroke("(b) show all results, " + size + " entries: keystroke listing all", results,
                     IDC_RESULTS_FILTER, IDC_RESULTS_LIST, "#", Caret::kAllSelected, '\b', runs,
                     entries - 1);
    MeasureKeystroke("(b) show all results, " + size + " entries: keystroke listing one", results,
                     IDC_RESULTS_FILTER, IDC_RESULTS_LIST, "needl", Caret::kAtEnd, 'e', runs, 1);
    // The filter grows with most keystrokes, and the window then looks only
    // among the lines it listed; a deleted character makes it look at all.
    MeasureKeystroke("(b) show all results, " + size + " entries: deletion listing one", results,
                     IDC_RESULTS_FILTER, IDC_RESULTS_LIST, "needlex", Caret::kAtEnd, '\b', runs, 1);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = ProgramPath(argc, argv, 1);
    std::printf("program: %s\n", program.c_str());
    const std::string folder = ScratchFolder("lookup-bench");
    for (int entries : {1000, 10000, 100000}) BenchSize(program, folder, entries);
    ::DeleteFileA((folder + "\\data.qvx").c_str());
    ::RemoveDirectoryA(folder.c_str());
    return 0;
}
