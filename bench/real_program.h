#pragma once
// Driving the real program, QuillonConverter.exe, from a bench program under
// Wine: starting it on a database, finding its windows, and sending it what a
// user's actions send, with every figure taken from outside the program, as a
// user waits for it. Windows only.

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "store/unit_database.h"

namespace real_program {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start);
// "what   best ... ms   median ... ms" of times.
void PrintFigures(const std::string& what, std::vector<double> times);
double Median(std::vector<double> times);

// A new folder under the temporary folder, named after tag and this process.
std::string ScratchFolder(const std::string& tag);
// Writes db as folder\data.qvx, where the program reads it at start.
void WriteFactoryFile(const quillon::UnitDatabase& db, const std::string& folder);
// The program built beside the bench, or the Windows path given in argument
// index (an older build, to compare) when there is one.
std::string ProgramPath(int argc, char** argv, int index);

// A sent message that the program must answer within a long wait; the run
// ends when it does not.
LRESULT Ask(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// The text of a control of the program (through the W message, which keeps
// the program's ANSI text across the process boundary).
std::string ControlText(HWND window, int id);
// Waits until every window of the program is drawn and its queue is empty.
void WaitUntilDrawn(HWND window);

// A message box of the program: the static text of one, and no category list
// (which the main window has).
bool IsMessageBox(HWND hwnd);

// A copy of program in folder, under the same file name; its path, or the
// program's own path when it cannot be copied. The program reads data.qvx
// beside itself, so a run on a scratch database starts a copy placed there.
std::string CopyProgramInto(const std::string& program, const std::string& folder);

// The real program, copied into a folder and started there; ended (and its
// copy removed) when this goes.
class Program {
   public:
    Program(const std::string& program, const std::string& folder);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Polls until found gives a window, or ends the run after a long wait.
    HWND WaitFor(const std::function<HWND()>& found) const;
    // The main window once its category list holds categories entries.
    HWND WaitForMainWindow(int categories) const;
    // A visible window of the program that has a child with the id.
    HWND FindWindowWithChild(int id) const;
    // A message box of the program; null when none is up.
    HWND FindMessageBox() const;

   private:
    std::string m_copy;
    PROCESS_INFORMATION m_info{};
};

// A user's pick in a selector of window: the entry selected and the window
// told, as a click does. Sent, so that it returns when the pick is handled.
void Choose(HWND window, int id, int index);
// The same, posted: for a pick that brings up a message box.
void ChooseWithoutWaiting(HWND window, int id, int index);

}  // namespace real_program
