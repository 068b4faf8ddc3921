// How fast the real program, QuillonConverter.exe, answers on big databases
// (a Windows program: `make bench` runs it under Wine on a virtual display).
// The program is started on generated databases and driven from here:
//   (a) start until the main window shows every category, for 1,000, 10,000
//       and 100,000 categories;
//   (b) choosing a category of 1,000, 10,000 and 20,000 units until both unit
//       lists are filled and the window is drawn;
//   (c) choosing a unit of a 2,000-unit "Equal to" cycle until the message
//       about it is up.
// Each figure is the best and the median of a few runs, in milliseconds.
// Arguments, both optional: the Windows path of another build of the program
// to time instead, and "lists" to leave out (a).

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "resources/resource.h"
#include "store/qvx_file.h"
#include "store/unit_database.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr DWORD kAnswerTimeoutMs = 300000;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void PrintFigures(const std::string& what, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    std::printf("%-58s best %8.1f ms   median %8.1f ms\n", what.c_str(), times.front(),
                times[times.size() / 2]);
    std::fflush(stdout);
}

UnitNode& AddUnit(UnitDatabase& db, CategoryNode& category, const std::string& name, double factor,
                  const std::string& refUnit, int isDefault = 0) {
    UnitNode& unit = *AppendUnit(db, category);
    unit.categoryName = category.name;
    unit.name = name;
    unit.factor = factor;
    unit.refUnitName = refUnit;
    unit.isDefault = isDefault;
    return unit;
}

void BuildCategories(UnitDatabase& db, int count) {
    for (int i = 0; i < count; ++i) AppendCategory(db)->name = "category " + std::to_string(i);
}

// One category of count units, all one step from the default.
void BuildUnits(UnitDatabase& db, int count) {
    CategoryNode& category = *AppendCategory(db);
    category.name = "many units";
    AddUnit(db, category, "unit 0", 1.0, "unit 0", 1);
    for (int i = 1; i < count; ++i)
        AddUnit(db, category, "unit " + std::to_string(i), 2.0, "unit 0");
}

// A default unit and count units that refer to each other in a ring.
void BuildCycle(UnitDatabase& db, int count) {
    CategoryNode& category = *AppendCategory(db);
    category.name = "cycle";
    AddUnit(db, category, "base", 1.0, "base", 1);
    for (int i = 1; i <= count; ++i) {
        AddUnit(db, category, "ring " + std::to_string(i), 1.0,
                "ring " + std::to_string(i % count + 1));
    }
}

std::string ScratchFolder() {
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    const std::string folder =
        std::string(temp) + "quillon-fill-bench-" + std::to_string(::GetCurrentProcessId());
    ::CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

void WriteFactoryFile(const UnitDatabase& db, const std::string& folder) {
    // The writer refuses to replace "data.qvx" itself; the image is written directly.
    const std::string image = DatabaseImage(db);
    std::FILE* out = std::fopen((folder + "\\data.qvx").c_str(), "wb");
    if (!out || std::fwrite(image.data(), 1, image.size(), out) != image.size()) std::exit(2);
    std::fclose(out);
}

LRESULT Ask(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    DWORD_PTR result = 0;
    if (!::SendMessageTimeoutA(hwnd, message, wParam, lParam, SMTO_NORMAL, kAnswerTimeoutMs,
                               &result)) {
        std::printf("the program did not answer within %lu s; ended\n", kAnswerTimeoutMs / 1000);
        std::exit(3);
    }
    return static_cast<LRESULT>(result);
}

struct WindowSearch {
    DWORD process;
    bool messageBox;  // a message box rather than the main window
    HWND found = nullptr;
};

BOOL CALLBACK MatchWindow(HWND hwnd, LPARAM data) {
    auto& search = *reinterpret_cast<WindowSearch*>(data);
    DWORD process = 0;
    ::GetWindowThreadProcessId(hwnd, &process);
    if (process != search.process || !::IsWindowVisible(hwnd)) return TRUE;
    const bool isMain = ::GetDlgItem(hwnd, IDC_CATEGORY) != nullptr;
    const bool isBox = ::GetDlgItem(hwnd, 0xFFFF) != nullptr && !isMain;
    if (search.messageBox ? isBox : isMain) {
        search.found = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND FindProgramWindow(DWORD process, bool messageBox) {
    WindowSearch search{process, messageBox};
    ::EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The program that was built beside this; another one (an older build, to
// compare) when its Windows path is given on the command line.
std::string ProgramPath(int argc, char** argv) {
    if (argc > 1) return argv[1];
    std::string program = std::string("Z:") + QUILLON_EXE_UNIX_PATH;
    std::replace(program.begin(), program.end(), '/', '\\');
    return program;
}

// The real program, started in folder; ended when this goes.
class Program {
   public:
    Program(const std::string& program, const std::string& folder) {
        std::string line = "\"" + program + "\"";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        if (!::CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              folder.c_str(), &startup, &m_info)) {
            std::printf("cannot start %s\n", program.c_str());
            std::exit(2);
        }
    }
    ~Program() {
        ::TerminateProcess(m_info.hProcess, 0);
        ::WaitForSingleObject(m_info.hProcess, 10000);
        ::CloseHandle(m_info.hProcess);
        ::CloseHandle(m_info.hThread);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Polls until found gives a window, or ends the run after a long wait.
    HWND WaitFor(const std::function<HWND()>& found) const {
        const auto start = Clock::now();
        for (;;) {
            if (HWND hwnd = found()) return hwnd;
            if (MillisecondsSince(start) > kAnswerTimeoutMs) {
                std::printf("the program showed nothing within %lu s; ended\n",
                            kAnswerTimeoutMs / 1000);
                std::exit(3);
            }
            ::Sleep(2);
        }
    }

    // The main window once its category list holds categories entries.
    HWND WaitForMainWindow(int categories) const {
        return WaitFor([&]() -> HWND {
            HWND hwnd = FindProgramWindow(m_info.dwProcessId, false);
            if (!hwnd) return nullptr;
            const LRESULT count = Ask(::GetDlgItem(hwnd, IDC_CATEGORY), CB_GETCOUNT);
            return count == categories ? hwnd : nullptr;
        });
    }

    HWND FindMessageBox() const { return FindProgramWindow(m_info.dwProcessId, true); }

   private:
    PROCESS_INFORMATION m_info{};
};

// A user's pick: the entry is selected and the window told, as a click does.
// Sent, so that it returns when the window has handled the pick.
void Choose(HWND window, int id, int index) {
    HWND list = ::GetDlgItem(window, id);
    Ask(list, CB_SETCURSEL, static_cast<WPARAM>(index));
    Ask(window, WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK), reinterpret_cast<LPARAM>(list));
}

// The same, posted: a pick that brings up a message box must not hold this side.
void ChooseWithoutWaiting(HWND window, int id, int index) {
    HWND list = ::GetDlgItem(window, id);
    Ask(list, CB_SETCURSEL, static_cast<WPARAM>(index));
    ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK),
                   reinterpret_cast<LPARAM>(list));
}

void BenchStart(const std::string& exe, const std::string& folder, int categories, int runs) {
    UnitDatabase db;
    BuildCategories(db, categories);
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

void BenchChooseCategory(const std::string& exe, const std::string& folder, int units, int runs) {
    UnitDatabase db;
    BuildUnits(db, units);
    AppendCategory(db)->name = "empty";
    WriteFactoryFile(db, folder);
    Program program(exe, folder);
    HWND window = program.WaitForMainWindow(2);
    HWND inputUnits = ::GetDlgItem(window, IDC_INPUT_UNIT);
    HWND outputUnits = ::GetDlgItem(window, IDC_OUTPUT_UNIT);
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        Choose(window, IDC_CATEGORY, 1);
        program.WaitFor([&] { return Ask(inputUnits, CB_GETCOUNT) == 0 ? window : nullptr; });
        const auto start = Clock::now();
        Choose(window, IDC_CATEGORY, 0);
        // Drawn as well before the clock stops.
        ::RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        Ask(window, WM_NULL);
        times.push_back(MillisecondsSince(start));
        if (Ask(inputUnits, CB_GETCOUNT) != units || Ask(outputUnits, CB_GETCOUNT) != units) {
            std::printf("the unit lists were not filled\n");
            std::exit(3);
        }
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
    BuildCycle(db, units);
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

}  // namespace

int main(int argc, char** argv) {
    const std::string program = ProgramPath(argc, argv);
    std::printf("program: %s\n", program.c_str());
    const std::string folder = ScratchFolder();
    // "lists" after the program leaves out the start figures, which take longest.
    if (argc < 3 || std::string(argv[2]) != "lists") {
        BenchStart(program, folder, 1000, 5);
        BenchStart(program, folder, 10000, 3);
        BenchStart(program, folder, 100000, 1);
    }
    BenchChooseCategory(program, folder, 1000, 5);
    BenchChooseCategory(program, folder, 10000, 3);
    BenchChooseCategory(program, folder, 20000, 3);
    BenchCycle(program, folder, 2000, 3);
    ::DeleteFileA((folder + "\\data.qvx").c_str());
    ::RemoveDirectoryA(folder.c_str());
    return 0;
}
