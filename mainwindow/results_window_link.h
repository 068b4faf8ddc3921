#pragma once
// The main window's side of the lookup dialogs: what they ask of it (the
// database, its input, help) and opening the Show All Results window.

#include <windows.h>

#include <string>

#include "lookup/lookup_host.h"

class MainWindowCommands;

class MainWindowLookupHost final : public ResultsHost {
   public:
    explicit MainWindowLookupHost(MainWindowCommands& window) : m_window(window) {}

    const quillon::UnitDatabase& Database() override;
    void ShowHelpTopic(HWND window, const std::string& topic) override;
    // Every selection and value field of the window; the input value as its
    // edit holds it now when that parses, else as last read.
    quillon::ConversionFields CurrentInput() override;
    void ResultsWindowGone() override;

   private:
    MainWindowCommands& m_window;
};

// Menu command "Show All Results": creates the window and fills it, or brings
// the open one to the front without rebuilding it.
void OpenResultsWindow(MainWindowCommands& mainWindow);
