#include "mainwindow/quillon_app.h"

#include "mainwindow/main_dialog.h"

CQuillonApp::CQuillonApp() {
    m_database.messages = &m_messages;
}

BOOL CQuillonApp::InitInstance() {
    // The theme reduction to window frames and the start of the skin manager
    // belong here, before the main window is built, once the skin layer exists.
    // The program hosts no ActiveX controls and opens its help through
    // HtmlHelpA itself, so there is no control container or help mode to set.
    CQuillonDlg dialog(m_database);
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
