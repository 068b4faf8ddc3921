// Starts the real program, QuillonConverter.exe, again and again on damaged
// database files and reports every start in which the program ended by itself
// (a Windows program; run it under Wine, ideally on a loaded machine):
//   damaged_start_soak [SECONDS [PROGRAM]]
// Each start waits for the program's message about the file and its main
// window, answers the message, closes the window with Exit and checks how the
// program ended. Figures only: the count of starts and of early ends.

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/real_program.h"
#include "resources/resource.h"
#include "store/qvx_file.h"
#include "store/unit_database.h"
#include "tests/support/test_database.h"
#include "tests/win/support/visible_window.h"

using namespace quillon;

namespace {

using real_program::Clock;

constexpr int kWindowTimeoutMs = 120000;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void PutInt32(std::string& bytes, std::size_t offset, int32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A small database whose first variant claims a definition of 2^31-1 bytes,
// and one whose first unit claims 2^31-1 variants.
std::vector<std::string> DamagedImages() {
    using test_database::Equals;
    UnitDatabase db;
    CategoryNode& length = test_database::AddCategory(db, "Length");
    UnitNode& metre = test_database::AddUnit(db, length, "metre", Equals(1.0, "metre", "", true));
    test_database::AddVariant(db, metre, "kilo", Equals(1000.0, "metre"));
    test_database::AddCategory(db, "Time");
    const std::string image = DatabaseImage(db);
    // Header 27; category block 4 + 188 + 2 (a one-space definition); unit
    // block 4 + 552 + 2; then the variant image.
    const std::size_t unitBlock = 27 + 4 + 188 + 2;
    const std::size_t variantImage = unitBlock + 4 + 552 + 2;
    std::string longDefinition = image;
    PutInt32(longDefinition, variantImage + 284, 0x7FFFFFFF);
    std::string manyVariants = image;
    PutInt32(manyVariants, unitBlock, 0x7FFFFFFF);
    return {longDefinition, manyVariants};
}

bool IsMainWindow(HWND hwnd) {
    return ::GetDlgItem(hwnd, IDC_CATEGORY) != nullptr;
}

enum class Outcome { kClosedByUs, kEndedByItself, kNoWindow, kCannotStart };

Outcome StartOnce(const std::string& program, const std::string& folder, DWORD& exitCode) {
    std::string line = "\"" + program + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          folder.c_str(), &startup, &info)) {
        return Outcome::kCannotStart;
    }
    Outcome outcome = Outcome::kNoWindow;
    const auto start = Clock::now();
    while (SecondsSince(start) * 1000 < kWindowTimeoutMs) {
        if (::WaitForSingleObject(info.hProcess, 5) == WAIT_OBJECT_0) {
            outcome = Outcome::kEndedByItself;
            break;
        }
        if (HWND box = FindVisibleWindow(info.dwProcessId, real_program::IsMessageBox)) {
            ::PostMessageA(box, WM_COMMAND, IDOK, 0);
            ::Sleep(20);
            continue;
        }
        if (HWND mainWindow = FindVisibleWindow(info.dwProcessId, IsMainWindow)) {
            ::PostMessageA(mainWindow, WM_COMMAND, ID_MAIN_EXIT, 0);
            outcome = ::WaitForSingleObject(info.hProcess, 20000) == WAIT_OBJECT_0
                          ? Outcome::kClosedByUs
                          : Outcome::kNoWindow;
            break;
        }
    }
    if (::WaitForSingleObject(info.hProcess, 0) != WAIT_OBJECT_0) {
        ::TerminateProcess(info.hProcess, 99);
        ::WaitForSingleObject(info.hProcess, 10000);
    }
    ::GetExitCodeProcess(info.hProcess, &exitCode);
    ::CloseHandle(info.hProcess);
    ::CloseHandle(info.hThread);
    return outcome;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 300.0;
    const std::string folder = real_program::ScratchFolder("damaged-soak");
    // Beside the damaged data.qvx, where the program reads it.
    const std::string program =
        real_program::CopyProgramInto(real_program::ProgramPath(argc, argv, 2), folder);
    const std::vector<std::string> images = DamagedImages();
    const std::string file = folder + "\\data.qvx";

    int starts = 0, closed = 0, ended = 0, noWindow = 0;
    const auto begin = Clock::now();
    while (SecondsSince(begin) < seconds) {
        const std::string& image = images[static_cast<std::size_t>(starts) % images.size()];
        std::FILE* out = std::fopen(file.c_str(), "wb");
        if (!out) return 2;
        std::fwrite(image.data(), 1, image.size(), out);
        std::fclose(out);
        DWORD exitCode = 0;
        const Outcome outcome = StartOnce(program, folder, exitCode);
        ++starts;
        switch (outcome) {
            case Outcome::kClosedByUs:
                ++closed;
                break;
            case Outcome::kEndedByItself:
                ++ended;
                std::printf("start %d (file %zu): ended by itself, exit code 0x%lX\n", starts,
                            static_cast<std::size_t>(starts - 1) % images.size(), exitCode);
                break;
            case Outcome::kNoWindow:
                ++noWindow;
                std::printf("start %d: no main window within %d s\n", starts,
                            kWindowTimeoutMs / 1000);
                break;
            case Outcome::kCannotStart:
                std::printf("cannot start %s\n", program.c_str());
                return 2;
        }
        std::fflush(stdout);
    }
    std::printf(
        "%d starts in %.0f s: %d closed with Exit, %d ended by themselves, %d without window\n",
        starts, SecondsSince(begin), closed, ended, noWindow);
    ::DeleteFileA(file.c_str());
    ::RemoveDirectoryA(folder.c_str());
    return 0;
}
