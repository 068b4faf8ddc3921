// Fill times of the two lookup windows under real load, measured on the real
// windows (a Windows program: run it under Wine on a display, see the note in
// lookup/CMakeLists.txt):
//   (a) Show All Results rebuilt for a 10,000-entry category, beside the main
//       window, list drawn;
//   (b) one keystroke in the Search Box over a generated 100,000-entry
//       database, list drawn.
// Each figure is the best and the median of several runs, in milliseconds.

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "lookup/search_dialog.h"
#include "lookup/show_dialog.h"
#include "mainwindow/main_dialog.h"
#include "resources/resource.h"
#include "store/qvx_file.h"
#include "store/unit_database.h"
#include "tests/support/test_database.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 9;

using test_database::Equals;

// 10,000 entries: 5000 units without variants and 500 units with 10 variants
// each, relating in short chains to the default.
void AddLargeCategory(UnitDatabase& db, const std::string& name) {
    CategoryNode& category = test_database::AddCategory(db, name);
    UnitNode& base = test_database::AddUnit(db, category, "base", Equals(1.0, "base", "unit", 1));
    test_database::AddVariant(db, base, "unit", Equals(1.0, "base", "unit", 1));
    for (int v = 1; v < 10; ++v) {
        test_database::AddVariant(db, base, "prefix " + std::to_string(v),
                                  Equals(v * 10.0, "base", "unit"));
    }
    for (int i = 1; i < 5500; ++i) {
        const std::string unitName = "unit " + std::to_string(i);
        const int target = i / 3;
        const std::string targetName = target == 0 ? "base" : "unit " + std::to_string(target);
        const bool targetHasVariants = target == 0 || target % 11 == 0;
        const std::string targetVariant = targetHasVariants ? "prefix 3" : "";
        if (i % 11 != 0) {
            test_database::AddUnit(db, category, unitName,
                                   Equals(1.0 + i % 7, targetName, targetVariant));
            continue;
        }
        UnitNode& unit = test_database::AddUnit(db, category, unitName, Equals(1.0, "", ""));
        for (int v = 0; v < 10; ++v) {
            const std::string variantName = v == 3 ? "prefix 3" : "variant " + std::to_string(v);
            test_database::AddVariant(db, unit, variantName,
                                      Equals(2.0 + v, targetName, targetVariant));
        }
    }
}

// 100 categories of 550 units, 50 of them with 9 variants: 100,100 entries
// (categories, units and variants) for the search.
void BuildSearchDatabase(UnitDatabase& db) {
    for (int c = 0; c < 100; ++c) {
        CategoryNode& category = test_database::AddCategory(db, "category " + std::to_string(c));
        for (int u = 0; u < 550; ++u) {
            UnitNode& unit = test_database::AddUnit(db, category, "unit " + std::to_string(u),
                                                    Equals(1.0, "unit 0", "", u == 0));
            if (u % 11 != 5) continue;
            for (int v = 0; v < 9; ++v) {
                test_database::AddVariant(db, unit, "variant " + std::to_string(v),
                                          Equals(1.0, "unit 0", ""));
            }
        }
    }
}

int Entries(const UnitDatabase& db) {
    int entries = 0;
    for (const auto& category : db.categories) {
        entries += 1;
        for (const auto& unit : category->units) entries += 1 + unit->variantCount();
    }
    return entries;
}

void Pump() {
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
}

// Runs prepare (not timed) and action kRuns times, after one unmeasured
// round; prints the best and the median time of action.
void Measure(const char* what, const std::function<void()>& prepare,
             const std::function<void()>& action) {
    prepare();
    action();
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        prepare();
        const auto start = Clock::now();
        action();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    std::printf("%-50s best %7.1f ms   median %7.1f ms\n", what, times.front(),
                times[times.size() / 2]);
    std::fflush(stdout);
}

int Lines(HWND list) {
    return static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
}

// A benchmark must never wait for a user: a message box would mean the data
// is wrong, so the run ends.
void Watchdog() {
    std::this_thread::sleep_for(std::chrono::minutes(3));
    std::printf("still running after 3 minutes; ended\n");
    std::fflush(stdout);
    ::TerminateProcess(::GetCurrentProcess(), 3);
}

std::string ScratchFolder() {
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    const std::string folder =
        std::string(temp) + "quillon-lookup-bench-" + std::to_string(::GetCurrentProcessId());
    ::CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

void BenchResultsWindow(const std::string& folder) {
    UnitDatabase source;
    AddLargeCategory(source, "Large");
    const std::string file = folder + "\\data.qvx";
    // The writer refuses to replace "data.qvx" itself; the image is written directly.
    if (!test_database::WriteDatabaseFile(source, file)) std::exit(2);
    ::SetCurrentDirectoryA(folder.c_str());

    UnitDatabase db;
    CQuillonDlg dialog(db);
    if (!dialog.Create()) std::exit(2);
    dialog.ShowWindow(SW_SHOW);
    Pump();
    ::SendDlgItemMessageA(dialog.GetSafeHwnd(), IDC_CATEGORY, CB_SETCURSEL, 0, 0);
    ::SendMessageA(dialog.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_CATEGORY, CBN_SELENDOK),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog.GetSafeHwnd(), IDC_CATEGORY)));
    Pump();
    ::SendMessageA(dialog.GetSafeHwnd(), WM_COMMAND, ID_MAIN_SHOW_ALL_RESULTS, 0);
    Pump();
    if (!dialog.ResultsWindowOpen()) std::exit(2);
    HWND window = dialog.m_resultsWindow.window->GetSafeHwnd();
    HWND list = ::GetDlgItem(window, IDC_RESULTS_LIST);
    Measure(
        "(a) RefreshResults, drawn", [] {},
        [&] {
            dialog.RefreshResultsIfOpen();
            ::UpdateWindow(window);
        });
    std::printf("    %d lines\n", Lines(list));
    Measure(
        "(a) filter keystroke \"unit 1\", drawn",
        [&] { ::SetDlgItemTextA(window, IDC_RESULTS_FILTER, "#"); },
        [&] {
            ::SetDlgItemTextA(window, IDC_RESULTS_FILTER, "unit 1");
            ::UpdateWindow(window);
        });
    std::printf("    %d lines\n", Lines(list));
    dialog.DestroyWindow();
    Pump();
}

class BenchHost final : public LookupHost {
   public:
    explicit BenchHost(const UnitDatabase& db) : m_db(db) {}
    const UnitDatabase& Database() override { return m_db; }
    void ShowHelpTopic(HWND, const std::string&) override {}

   private:
    const UnitDatabase& m_db;
};

void BenchSearch() {
    UnitDatabase db;
    BuildSearchDatabase(db);
    std::printf("(b) search database: %d entries\n", Entries(db));
    BenchHost host(db);
    CSearch search(host, -1, nullptr);
    if (!search.Create()) std::exit(2);
    search.ShowWindow(SW_SHOW);
    Pump();
    HWND box = search.GetSafeHwnd();
    HWND list = ::GetDlgItem(box, IDC_SEARCH_LIST);
    const char* const texts[] = {"", "variant", "unit 5", "zz"};
    for (const char* text : texts) {
        const std::string label = std::string("(b) search keystroke \"") + text + "\", drawn";
        Measure(
            label.c_str(), [&] { ::SetDlgItemTextA(box, IDC_SEARCH_TEXT, "#"); },
            [&] {
                ::SetDlgItemTextA(box, IDC_SEARCH_TEXT, text);
                ::UpdateWindow(box);
            });
        std::printf("    %d lines\n", Lines(list));
    }
    search.DestroyWindow();
    Pump();
}

}  // namespace

int main() {
    std::thread(Watchdog).detach();
    const std::string folder = ScratchFolder();
    BenchResultsWindow(folder);
    BenchSearch();
    ::DeleteFileA((folder + "\\data.qvx").c_str());
    ::SetCurrentDirectoryA("..");
    ::RemoveDirectoryA(folder.c_str());
    return 0;
}
