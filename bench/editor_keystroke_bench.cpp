// How fast the unit editor of the real program, QuillonConverter.exe,
// answers a keystroke, timed from outside the program as a user waits for it:
// from the keystroke until the editor has handled it and is drawn (a Windows
// program: `make bench` runs it under Wine on a virtual display). The
// database is of the factory's size: 80 categories, the edited one of 150
// units with 5 prefixes each. One key is typed into each box of the editor:
// the category, unit and prefix names, the "Equal to" value and the
// definition: the first key after choosing a unit, and the key after it.
// Each figure is the best and the median of several keystrokes, in
// milliseconds.
// Argument, optional: the Windows path of another build of the program to time.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/real_program.h"
#include "resources/resource.h"
#include "tests/support/test_database.h"

using namespace quillon;

namespace {

using namespace real_program;
using test_database::Equals;

constexpr int kCategories = 80;
constexpr int kUnits = 150;
constexpr int kVariants = 5;
constexpr int kRuns = 15;

void BuildDatabase(UnitDatabase& db) {
    CategoryNode& edited = test_database::AddCategory(db, "Edited");
    test_database::AddUnit(db, edited, "unit 0", Equals(1.0, "unit 0", "", true));
    for (int u = 1; u < kUnits; ++u) {
        UnitNode& unit =
            test_database::AddUnit(db, edited, "unit " + std::to_string(u), Equals(2.0, "unit 0"));
        for (int v = 0; v < kVariants; ++v) {
            test_database::AddVariant(db, unit, "prefix " + std::to_string(v),
                                      Equals(10.0, "unit 0", "", v == 0));
        }
    }
    for (int c = 1; c < kCategories; ++c) {
        CategoryNode& category = test_database::AddCategory(db, "category " + std::to_string(c));
        test_database::AddUnit(db, category, "base", Equals(1.0, "base", "", true));
    }
}

// The edit control a user types into: the box itself, or a combo box's edit.
HWND TypingTarget(HWND editor, int id) {
    HWND control = ::GetDlgItem(editor, id);
    HWND edit = ::FindWindowExA(control, nullptr, "Edit", nullptr);
    return edit ? edit : control;
}

// Puts the editor back where every keystroke starts: the edited category
// chosen, its unit 1 chosen (not timed).
void Reset(HWND editor) {
    Choose(editor, IDC_EDITOR_CATEGORY, 0);
    Choose(editor, IDC_EDITOR_UNIT, 1);
    WaitUntilDrawn(editor);
}

// The floor of every figure: the wait for a drawn editor with nothing typed.
void MeasureNothing(HWND editor) {
    std::vector<double> times;
    for (int run = 0; run <= kRuns; ++run) {
        Reset(editor);
        const auto start = Clock::now();
        WaitUntilDrawn(editor);
        if (run > 0) times.push_back(MillisecondsSince(start));
    }
    PrintFigures("unit editor: nothing typed (the wait alone)", times);
}

// A key typed into the box of id, timed until the editor is drawn. The first
// key after a choice changes most (typing over a chosen name empties the
// lists below it); the keys after it are what fast typing costs.
void MeasureKeystroke(const std::string& box, HWND editor, int id) {
    HWND target = TypingTarget(editor, id);
    std::vector<double> first;
    std::vector<double> next;
    for (int run = 0; run <= kRuns; ++run) {
        Reset(editor);
        Ask(target, WM_SETFOCUS);
        Ask(target, EM_SETSEL, 0x7FFF, 0x7FFF);
        for (std::vector<double>* times : {&first, &next}) {
            const auto start = Clock::now();
            Ask(target, WM_CHAR, 'x', 1);
            WaitUntilDrawn(editor);
            if (run > 0) times->push_back(MillisecondsSince(start));  // the first run warms up
        }
    }
    PrintFigures("unit editor: " + box + ", first key", first);
    PrintFigures("unit editor: " + box + ", next key", next);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string exe = ProgramPath(argc, argv, 1);
    std::printf("program: %s\n", exe.c_str());
    const std::string folder = ScratchFolder("editor-bench");
    {
        UnitDatabase db;
        BuildDatabase(db);
        WriteFactoryFile(db, folder);
    }
    {
        Program program(exe, folder);
        HWND main = program.WaitForMainWindow(kCategories);
        Choose(main, IDC_CATEGORY, 0);
        ::PostMessageA(main, WM_COMMAND, ID_MAIN_ADD_SIMPLE, 0);
        // On the factory file the editor first says that its edits are not kept.
        HWND notice = program.WaitFor([&] { return program.FindMessageBox(); });
        ::PostMessageA(notice, WM_COMMAND, IDOK, 0);
        HWND editor = program.WaitFor([&] { return program.FindWindowWithChild(IDC_EDITOR_UNIT); });
        WaitUntilDrawn(editor);
        MeasureNothing(editor);
        MeasureKeystroke("category box", editor, IDC_EDITOR_CATEGORY);
        MeasureKeystroke("unit box", editor, IDC_EDITOR_UNIT);
        MeasureKeystroke("prefix box", editor, IDC_EDITOR_PREFIX);
        MeasureKeystroke("value box", editor, IDC_EDITOR_VALUE);
        MeasureKeystroke("definition box", editor, IDC_EDITOR_DEFINITION);
    }
    ::DeleteFileA((folder + "\\data.qvx").c_str());
    ::RemoveDirectoryA(folder.c_str());
    return 0;
}
