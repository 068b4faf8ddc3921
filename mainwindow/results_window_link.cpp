// The main window's link to the modeless Show All Results window.
#include "mainwindow/results_window_link.h"

#include <memory>

#include "lookup/show_dialog.h"
#include "mainwindow/help_commands.h"
#include "mainwindow/main_window_commands.h"
#include "mainwindow/results_window_state.h"
#include "resources/resource.h"

using namespace quillon;

ResultsWindowState::~ResultsWindowState() {
    // Destroying the window here would send the main window activation and
    // focus messages while its members are half gone.
    if (window) window->ForgetHost();
}

void ResultsWindowState::RefreshIfOpen() {
    if (IsOpen()) window->RefreshResults();
}

const UnitDatabase& MainWindowLookupHost::Database() {
    return m_window.Database();
}

void MainWindowLookupHost::ShowHelpTopic(HWND window, const std::string& topic) {
    ShowHelp(window, HelpTopicPath(m_window.StartDirectory(), topic));
}

ConversionFields MainWindowLookupHost::CurrentInput() {
    return m_window.ResultsInput();
}

void MainWindowLookupHost::ResultsWindowGone() {
    ResultsWindowState& state = m_window.ResultsWindow();
    state.window = nullptr;
    state.open = false;
}

void OpenResultsWindow(MainWindowCommands& mainWindow) {
    ResultsWindowState& state = mainWindow.ResultsWindow();
    state.open = true;
    if (state.window) {
        ::SetActiveWindow(state.window->GetSafeHwnd());
        return;
    }
    CWnd& owner = mainWindow.Window();
    auto* window = new CShow(std::make_unique<MainWindowLookupHost>(mainWindow), &owner);
    if (!window->Create(IDD_SHOW_ALL_RESULTS, &owner)) {
        // No window was made, so none will delete the object.
        delete window;
        return;
    }
    state.window = window;
    window->RefreshResults();  // may close it again for a compound category
}
