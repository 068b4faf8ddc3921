/*
 * Runs the About box modally; F1 in it opens the contact-information help topic, with the viewer
 * owned by the parent window when there is one.
 */
#include "mainwindow/about_dialog.h"

#include "mainwindow/help_commands.h"
#include "mainwindow/main_window_commands.h"
#include "resources/resource.h"

using namespace quillon;

CAboutDlg::CAboutDlg(const quillon::FilePath& startDirectory, CWnd* parent)
    : CDialog(IDD_ABOUTBOX, parent),
      m_startDirectory(startDirectory),
      m_helpOwner(parent ? parent->GetSafeHwnd() : nullptr) {}

INT_PTR CAboutDlg::DialogProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_HELP) {
        ShowHelp(m_helpOwner ? m_helpOwner : m_hWnd,
                 HelpTopicPath(m_startDirectory, help_topic::kContactInformation));
        // Marks WM_HELP as handled so the default dialog handling does not also act on it.
        SetMessageResult(TRUE);
        return TRUE;
    }
    return CDialog::DialogProc(message, wParam, lParam);
}

void ShowAboutBox(MainWindowCommands& window) {
    CAboutDlg about(window.StartDirectory(), &window.Window());
    about.DoModal();
}
