/*
 * Builds wide paths into the compiled help file in the start directory and hands them to the help
 * viewer, and opens the homepage once the user confirms. Every outside call goes through
 * CurrentShellCalls, which returns the replacement set by ReplaceShellCalls when there is one and
 * the real ShellCalls otherwise, so a test recorder catches the viewer and the browser alike.
 * RunHelpCommand maps each Help menu id to a path: the whole file, a named topic, or the context
 * topic chosen from the selected category.
 */
#include "mainwindow/help_commands.h"

#include "framework/message_box.h"
#include "framework/system_libraries.h"
#include "mainwindow/main_window_commands.h"
#include "mainwindow/main_window_model.h"
#include "resources/resource.h"

using namespace quillon;

namespace {

// HtmlHelp's command that shows a topic; its data argument is unused.
constexpr UINT kDisplayTopic = 0x0000;

// The recorder ReplaceShellCalls installed, or null for the real calls. It is not owned here, so
// it must outlive its use or be reset with null.
ShellCalls* g_replacedShellCalls = nullptr;

}  // namespace

std::wstring HelpFilePath(const quillon::FilePath& startDirectory) {
    // The file name is converted from Windows-1252 and joined with a backslash; an empty start
    // directory gives a path that begins with that backslash.
    return startDirectory.native() + L"\\" + quillon::WideFromWindows1252(kHelpFileName);
}

std::wstring HelpTopicPath(const quillon::FilePath& startDirectory, const std::string& topic) {
    // The "::" joins the compiled file and the topic inside it, the form the viewer takes for a
    // topic.
    return HelpFilePath(startDirectory) + L"::" + quillon::WideFromWindows1252(topic);
}

const char* ContextHelpTopic(const UnitDatabase& db, int categoryPosition) {
    const CategoryNode* category = FindCategory(db, categoryPosition);
    // Only a category that is found and has isBasic exactly zero counts as compound; no selection,
    // or a position FindCategory cannot find, falls to Simple Mode.
    if (category && category->isBasic == 0) return help_topic::kCompoundMode;
    return help_topic::kSimpleMode;
}

HtmlHelpProc LoadHtmlHelp(const char* library) {
    HMODULE module = system_libraries::LoadSystemLibrary(library);
    if (!module) return nullptr;
    // GetProcAddress gives a generic procedure pointer; the cast passes through void* to reach the
    // function pointer type.
    auto proc = reinterpret_cast<HtmlHelpProc>(
        reinterpret_cast<void*>(::GetProcAddress(module, "HtmlHelpW")));
    // The module is freed only when the function is missing; on success it stays loaded, since the
    // returned pointer points into it.
    if (!proc) ::FreeLibrary(module);
    return proc;
}

HWND ShellCalls::DisplayHelpTopic(HWND owner, const std::wstring& path) {
    // Loaded once, on first use, and kept for the life of the process: the
    // viewer's windows live in it. A failed load is tried again next time.
    static HtmlHelpProc htmlHelp = nullptr;
    if (!htmlHelp) htmlHelp = LoadHtmlHelp("hhctrl.ocx");
    if (!htmlHelp) return nullptr;
    return htmlHelp(owner, path.c_str(), kDisplayTopic, 0);
}

void ShellCalls::OpenAddress(const std::string& address) {
    system_libraries::ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr,
                                    SW_SHOWNORMAL);
}

ShellCalls& CurrentShellCalls() {
    // Built on first call and kept for the life of the process; any replacement takes precedence
    // over it.
    static ShellCalls real;
    return g_replacedShellCalls ? *g_replacedShellCalls : real;
}

void ReplaceShellCalls(ShellCalls* calls) {
    g_replacedShellCalls = calls;
}

void ShowHelp(HWND owner, const std::wstring& path) {
    CurrentShellCalls().DisplayHelpTopic(owner, path);
}

void ShowContextHelp(MainWindowCommands& window) {
    const char* topic =
        ContextHelpTopic(window.Database(), window.Model().Picture().category.Selection());
    // The category position is read from the model's picture, so the topic matches what the window
    // last showed.
    ShowHelp(window.Window().GetSafeHwnd(), HelpTopicPath(window.StartDirectory(), topic));
}

void VisitHomepage(MainWindowCommands& window) {
    int answer = ShowMessageBox(window.Window().GetSafeHwnd(), kHomepageQuestion, kHomepageCaption,
                                MB_OKCANCEL | MB_ICONINFORMATION);
    if (answer == IDOK) CurrentShellCalls().OpenAddress(kHomepageAddress);
}

bool RunHelpCommand(MainWindowCommands& window, int id) {
    const quillon::FilePath& start = window.StartDirectory();
    switch (id) {
        case ID_HELP_CONTEXT:
            ShowContextHelp(window);
            return true;
        case ID_HELP_CONTENTS:
            ShowHelp(window.Window().GetSafeHwnd(), HelpFilePath(start));
            return true;
        case ID_HELP_INTRODUCTION:
            ShowHelp(window.Window().GetSafeHwnd(),
                     HelpTopicPath(start, help_topic::kIntroduction));
            return true;
        case ID_HELP_WHATS_NEW:
            ShowHelp(window.Window().GetSafeHwnd(), HelpTopicPath(start, help_topic::kWhatsNew));
            return true;
        case ID_HELP_HOMEPAGE:
            VisitHomepage(window);
            return true;
        default:
            return false;
    }
}
