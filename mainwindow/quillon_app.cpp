#include "mainwindow/quillon_app.h"

#include "mainwindow/main_dialog.h"
#include "mainwindow/skin_scheme.h"

using namespace quillon;

CQuillonApp::CQuillonApp() {
    m_database.messages = &m_messages;
}

BOOL CQuillonApp::InitInstance() {
    StartSkin();
    // The program hosts no ActiveX controls and opens its help through
    // HtmlHelpW itself, so there is no control container or help mode to set.
    CQuillonDlg dialog(m_database);
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
