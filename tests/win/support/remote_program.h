#pragma once
// The real program, QuillonConverter.exe, started from the distribution folder
// (QUILLON_DIST_WIN) and driven from the test's process as a user would drive
// it. Texts cross the process boundary through the W messages and are
// compared as Windows-1252 bytes, the program's own encoding.

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// The folder named by QUILLON_DIST_WIN; empty when it is not set.
std::string DistributionFolder();

// One run of the program; ended by force if it still runs when this goes.
class RemoteProgram {
   public:
    RemoteProgram() = default;
    ~RemoteProgram();
    RemoteProgram(const RemoteProgram&) = delete;
    RemoteProgram& operator=(const RemoteProgram&) = delete;

    // Starts folder\QuillonConverter.exe with workingDirectory (folder when
    // empty) as its working directory. On failure, error says why.
    bool Start(const std::string& folder, std::string& error,
               const std::string& workingDirectory = "");
    // The same for a program and folder named in full Unicode.
    bool Start(const std::wstring& program, const std::wstring& workingDirectory,
               std::string& error);
    DWORD ProcessId() const { return m_info.dwProcessId; }
    DWORD ThreadId() const { return m_info.dwThreadId; }
    // A visible top-level window of the program for which match holds,
    // waited for up to timeoutMs; null when none came.
    HWND WaitForWindow(const std::function<bool(HWND)>& match, int timeoutMs = 15000) const;
    // The visible top-level window with this caption, waited for.
    HWND WaitForCaption(const std::string& caption) const;
    // Waits for the program to end; FALSE when it still runs after timeoutMs.
    bool WaitForExit(DWORD timeoutMs, DWORD& exitCode) const;
    bool IsRunning() const;

   private:
    PROCESS_INFORMATION m_info{};
};

std::string ToWindows1252(const std::wstring& text);
std::wstring FromWindows1252(const std::string& text);

// The window's text.
std::string RemoteText(HWND hwnd);
// Every entry of a combo box's list; every line of a list box.
std::vector<std::string> RemoteComboItems(HWND combo);
std::vector<std::string> RemoteListLines(HWND list);
// The selected entry of a combo box, or "(none)".
std::string RemoteComboSelection(HWND combo);
// Selects the entry with that text in the window's combo box id and tells the
// window, as a click does. FALSE when the list has no such entry.
bool RemoteChoose(HWND window, int id, const std::string& text);

// Keys as a user types them: posted to the control, handled by the program's
// own message loop.
void PostKey(HWND control, UINT key);
void PostText(HWND control, const std::string& text);

// Polls condition every 50 ms for up to timeoutMs.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);

// --- A user's first steps, shared by the tests that start the program ---

// Two of the factory temperature units, as their selectors show them.
inline const std::string kCelsiusName =
    "Celsius(\xB0"
    "C)";
inline const std::string kFahrenheitName =
    "Fahrenheit (\xB0"
    "F)";

// The names of the categories of folder\data.qvx in list order; empty when
// the file cannot be read.
std::vector<std::string> FactoryCategoryNames(const std::string& folder);

// Starts the program from folder and waits for its main window. A message box
// shown instead, or no window at all, fails with what was seen.
testing::AssertionResult StartAndWaitForMainWindow(RemoteProgram& program,
                                                   const std::string& folder, HWND& window,
                                                   const std::string& workingDirectory = "");
// The same from the distribution folder; fails when QUILLON_DIST_WIN is not set.
testing::AssertionResult StartFromDistribution(RemoteProgram& program, HWND& window);

// The captions of the two lookup windows.
inline const std::string kShowAllResultsCaption = "Show All Results - Quillon Unit Converter";
inline const std::string kSearchBoxCaption = "Search Box - Quillon Unit Converter";

// Chooses command from the main window's menu and waits for the window it
// opens, found by its caption. Fails when that window did not come.
testing::AssertionResult OpenFromMenu(const RemoteProgram& program, HWND window, UINT command,
                                      const std::string& caption, HWND& opened);

// In the main window: "Temperature" chosen, Celsius in, 100 typed, Fahrenheit
// out, each as a click or typing does it. Fails naming the step that could
// not be taken; the result is the caller's to check.
testing::AssertionResult ConvertHundredCelsius(HWND window);

// Closes the main window as its Cancel button does; true when the program
// then ended within 15 s, with its exit code in exitCode.
bool CloseAndWaitForExit(const RemoteProgram& program, HWND window, DWORD& exitCode);

// --- The clipboard and the keyboard, as another program sees them ---

// The clipboard's text, read by this process; "" when it holds none.
std::string ClipboardText();
void EmptyTheClipboard();
// The keys pressed together and released in reverse order, through the
// system's input, to whichever control of the foreground window has the focus.
void PressShortcut(const std::vector<BYTE>& keys);
