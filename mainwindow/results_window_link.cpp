// The main window's link to the modeless Show All Results window.
#include "mainwindow/results_window_link.h"

#include <memory>

#include "convert/number_text.h"
#include "framework/user_number_format.h"
#include "lookup/show_dialog.h"
#include "mainwindow/help_commands.h"
#include "mainwindow/main_dialog.h"
#include "resources/resource.h"

ResultsWindowState::~ResultsWindowState() {
    // Destroying the window here would send the main window activation and
    // focus messages while its members are half gone.
    if (window) window->ForgetHost();
}

const UnitDatabase& MainWindowLookupHost::Database() {
    return m_dialog.Database();
}

void MainWindowLookupHost::ShowHelpTopic(HWND window, const std::string& topic) {
    ShowHelp(window, HelpTopicPath(m_dialog.StartDirectory(), topic));
}

ConversionFields MainWindowLookupHost::CurrentInput() {
    ConversionFields fields = m_dialog.Model().Fields();
    // A value that does not parse has been (or will be) prompted for by the
    // main window's own conversion; the list is not to prompt a second time.
    double typed = 0.0;
    const LocaleNumberSeparators locale = UserNumberSeparators();
    if (ParseFieldValue(m_dialog.GetDlgItemText(IDC_INPUT_VALUE),
                        m_dialog.WrittenValueText(IDC_INPUT_VALUE), typed,
                        {locale.decimal, locale.grouping})) {
        fields.inputValue = typed;
    }
    return fields;
}

void MainWindowLookupHost::ResultsWindowGone() {
    m_dialog.m_resultsWindow.window = nullptr;
    m_dialog.m_resultsWindow.open = false;
}

void OpenResultsWindow(CQuillonDlg& dialog) {
    ResultsWindowState& state = dialog.m_resultsWindow;
    state.open = true;
    if (state.window) {
        ::SetActiveWindow(state.window->GetSafeHwnd());
        return;
    }
    auto* window = new CShow(std::make_unique<MainWindowLookupHost>(dialog), &dialog);
    if (!window->Create(IDD_SHOW_ALL_RESULTS, &dialog)) {
        // No window was made, so none will delete the object.
        delete window;
        return;
    }
    state.window = window;
    window->RefreshResults();  // may close it again for a compound category
}

bool CQuillonDlg::ResultsWindowOpen() const {
    return m_resultsWindow.open && m_resultsWindow.window != nullptr;
}

void CQuillonDlg::RefreshResultsIfOpen() {
    if (ResultsWindowOpen()) m_resultsWindow.window->RefreshResults();
}
