// How fast the real program, QuillonConverter.exe, answers on big databases
// (a Windows program: `make bench` runs it under Wine on a virtual display).
// The program is started on generated databases and driven from here:
//   (a) start until the main window shows every category, for 1,000, 10,000
//       and 100,000 categories;
//   (b) choosing a category of 1,000, 10,000 and 20,000 units until both unit
//       lists are filled and the window is drawn;
//   (c) choosing a unit of a 2,000-unit "Equal to" cycle until the message
//       about it is up;
//   (d) a database file of about 50 MB: start until the category list is
//       filled, then choosing a category and converting into another unit,
//       each until the window is drawn (the window answers nothing before).
// Each figure is the best and the median of a few runs, in milliseconds.
// Arguments, both optional: the Windows path of another build of the program
// to time instead, and "lists" to leave out (a).

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/real_program.h"
#include "resources/resource.h"
#include "tests/support/test_database.h"

using namespace quillon;

namespace {

using namespace real_program;
using test_database::Equals;

void AddCategories(UnitDatabase& db, int count) {
    for (int i = 0; i < count; ++i) test_database::AddCategory(db, "category " + std::to_string(i));
}

// A category of count units, all one step from the default.
void AddUnits(UnitDatabase& db, const std::string& name, int count) {
    CategoryNode& category = test_database::AddCategory(db, name);
    test_database::AddUnit(db, category, "unit 0", Equals(1.0, "unit 0", "", true));
    for (int i = 1; i < count; ++i) {
        test_database::AddUnit(db, category, "unit " + std::to_string(i), Equals(2.0, "unit 0"));
    }
}

// A default unit and count units that refer to each other in a ring.
void AddCycle(UnitDatabase& db, int count) {
    CategoryNode& category = test_database::AddCategory(db, "cycle");
    test_database::AddUnit(db, category, "base", Equals(1.0, "base", "", true));
    for (int i = 1; i <= count; ++i) {
        test_database::AddUnit(db, category, "ring " + std::to_string(i),
                               Equals(1.0, "ring " + std::to_string(i % count + 1)));
    }
}

void BenchStart(const std::string& exe, const std::string& folder, int categories, int runs) {
    UnitDatabase db;
    AddCategories(db, categories);
    WriteFactoryFile(db, folder);
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        Program program(exe, folder);
        program.WaitForMainWindow(categories);
        times.push_back(MillisecondsSince(start));
    }
    PrintFigures("(a) start, window with " + std::to_string(categories) + " categories", times);
}

// Choosing category index of window until both unit lists hold units entries
// and the window is drawn.
double TimeCategoryChoice(HWND window, int index, int units) {
    const auto start = Clock::now();
    Choose(window, IDC_CATEGORY, index);
    WaitUntilDrawn(window);
    const double time = MillisecondsSince(start);
    if (Ask(::GetDlgItem(window, IDC_INPUT_UNIT), CB_GETCOUNT) != units ||
        Ask(::GetDlgItem(window, IDC_OUTPUT_UNIT), CB_GETCOUNT) != units) {
        std::printf("the unit lists were not filled\n");
        std::exit(3);
    }
    return time;
}

void BenchChooseCategory(const std::string& exe, const std::string& folder, int units, int runs) {
    UnitDatabase db;
    AddUnits(db, "many units", units);
    test_database::AddCategory(db, "empty");
    WriteFactoryFile(db, folder);
    Program program(exe, folder);
    HWND window = program.WaitForMainWindow(2);
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        TimeCategoryChoice(window, 1, 0);
        times.push_back(TimeCategoryChoice(window, 0, units));
    }
    PrintFigures("(b) choose a category of " + std::to_string(units) + " units", times);
}

// Presses OK on every message box the pick brings up, until none came for a
// while; gives how many there were.
int CloseMessageBoxes(const Program& program) {
    int closed = 0;
    for (auto quiet = Clock::now(); MillisecondsSince(quiet) < 300;) {
        HWND box = program.FindMessageBox();
        if (!box) {
            ::Sleep(5);
            continue;
        }
        ::PostMessageA(box, WM_COMMAND, IDOK, 0);
        program.WaitFor([&]() -> HWND { return ::IsWindow(box) ? nullptr : box; });
        ++closed;
        quiet = Clock::now();
    }
    return closed;
}

void BenchCycle(const std::string& exe, const std::string& folder, int units, int runs) {
    UnitDatabase db;
    AddCycle(db, units);
    WriteFactoryFile(db, folder);
    Program program(exe, folder);
    HWND window = program.WaitForMainWindow(1);
    Choose(window, IDC_CATEGORY, 0);
    Ask(window, WM_NULL);
    std::vector<double> times;
    int boxes = 0;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        ChooseWithoutWaiting(window, IDC_INPUT_UNIT, 1 + run % units);
        program.WaitFor([&] { return program.FindMessageBox(); });
        times.push_back(MillisecondsSince(start));
        boxes = CloseMessageBoxes(program);
    }
    PrintFigures("(c) choose a unit of a " + std::to_string(units) + "-unit cycle, message up",
                 times);
    std::printf("    %d message box(es) per pick\n", boxes);
}

// 10 categories of 9,000 units: each unit record takes 552 bytes, so the file
// is about 50 MB.
void BenchLargeFile(const std::string& exe, const std::string& folder, int runs) {
    constexpr int kCategories = 10;
    constexpr int kUnits = 9000;
    UnitDatabase db;
    for (int c = 0; c < kCategories; ++c) AddUnits(db, "category " + std::to_string(c), kUnits);
    WriteFactoryFile(db, folder);
    WIN32_FILE_ATTRIBUTE_DATA file{};
    ::GetFileAttributesExA((folder + "\\data.qvx").c_str(), GetFileExInfoStandard, &file);
    std::printf("(d) database file of %.1f MB: %d categories of %d units\n",
                file.nFileSizeLow / 1e6, kCategories, kUnits);
    std::vector<double> starts, choices, conversions;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        Program program(exe, folder);
        HWND window = program.WaitForMainWindow(kCategories);
        WaitUntilDrawn(window);
        starts.push_back(MillisecondsSince(start));
        choices.push_back(TimeCategoryChoice(window, run % kCategories, kUnits));
        const auto convert = Clock::now();
        Choose(window, IDC_OUTPUT_UNIT, kUnits - 1 - run);
        WaitUntilDrawn(window);
        conversions.push_back(MillisecondsSince(convert));
    }
    PrintFigures("(d) 50 MB: start until the category list is filled", starts);
    PrintFigures("(d) 50 MB: choose a category of 9,000 units", choices);
    PrintFigures("(d) 50 MB: choose the output unit, converted", conversions);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = ProgramPath(argc, argv, 1);
    std::printf("program: %s\n", program.c_str());
    const std::string folder = ScratchFolder("fill-bench");
    // "lists" after the program leaves out the start figures, which take longest.
    if (argc < 3 || std::string(argv[2]) != "lists") {
        BenchStart(program, folder, 1000, 5);
        BenchStart(program, folder, 10000, 3);
        BenchStart(program, folder, 100000, 3);
    }
    BenchChooseCategory(program, folder, 1000, 5);
    BenchChooseCategory(program, folder, 10000, 3);
    BenchChooseCategory(program, folder, 20000, 3);
    BenchCycle(program, folder, 2000, 3);
    BenchLargeFile(program, folder, 3);
    ::DeleteFileA((folder + "\\data.qvx").c_str());
    ::RemoveDirectoryA(folder.c_str());
    return 0;
}
