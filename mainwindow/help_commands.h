#pragma once
// The Help menu and F1: topics of the compiled help file, opened with HtmlHelpW
// from "hhctrl.ocx", and the product's homepage, opened in the browser after
// the user confirmed that a connection is there.
//
// The help file is always looked up in the start directory: the file dialogs
// may move the working directory, the help file stays beside the program.
// Its path is wide all the way to the viewer, so that a program folder named
// in any letters (C:\Users\Иван\Downloads) still finds it.

#include <windows.h>

#include <string>

#include "store/file_path.h"
#include "store/unit_database.h"

class MainWindowCommands;

inline constexpr const char* kHelpFileName = "quillonconverter.chm";
inline constexpr const char* kHomepageAddress = "http://www.quillon-converter.example/";
inline constexpr const char* kHomepageQuestion =
    "You must be connected to Internet before continue!";
inline constexpr const char* kHomepageCaption = "Quillon Unit Converter - Visit Homepage";

// Topic files of the help file that the program opens by name.
namespace help_topic {
inline constexpr const char* kIntroduction = "Introduction.htm";
inline constexpr const char* kWhatsNew = "What's New.htm";
inline constexpr const char* kSimpleMode = "Main Window - Simple Mode.htm";
inline constexpr const char* kCompoundMode = "Main Window - Compound Mode.htm";
inline constexpr const char* kContactInformation = "Contact Information.htm";
}  // namespace help_topic

// "<start>\quillonconverter.chm", the whole file (it opens at its contents page).
std::wstring HelpFilePath(const quillon::FilePath& startDirectory);
// "<start>\quillonconverter.chm::<topic>".
std::wstring HelpTopicPath(const quillon::FilePath& startDirectory, const std::string& topic);
// The main window's context topic: Compound Mode for a derived category,
// Simple Mode for a basic one and when no category is selected.
const char* ContextHelpTopic(const quillon::UnitDatabase& db, int categoryPosition);

// The two calls by which help leaves the program. Tests put a recorder in
// their place, so that no viewer or browser is started behind their back.
class ShellCalls {
   public:
    virtual ~ShellCalls() = default;
    // Shows path (a file, or file::topic) in the help viewer; the viewer's
    // window, or null when the viewer is not available.
    virtual HWND DisplayHelpTopic(HWND owner, const std::wstring& path);
    // Opens address with the shell's "open" verb.
    virtual void OpenAddress(const std::string& address);
};
ShellCalls& CurrentShellCalls();
// Null puts the real calls back.
void ReplaceShellCalls(ShellCalls* calls);

// HtmlHelpW of the given library, or null when the library or the function
// cannot be found. The real calls load "hhctrl.ocx" the first time help is asked for.
using HtmlHelpProc = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);
HtmlHelpProc LoadHtmlHelp(const char* library);

// Opens path in the help viewer owned by owner; nothing happens when the
// viewer is not available.
void ShowHelp(HWND owner, const std::wstring& path);

// The Help menu's commands (32783 to 32787) and F1 in the main window; false
// when id is none of them. About (32776) is the About box's own.
bool RunHelpCommand(MainWindowCommands& window, int id);
void ShowContextHelp(MainWindowCommands& window);
// Asks first; opens the homepage only when the user answers OK.
void VisitHomepage(MainWindowCommands& window);
