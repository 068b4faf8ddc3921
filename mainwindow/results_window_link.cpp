// The main window's link to the modeless Show All Results window. Until that
// window exists there is nothing to refresh.
#include "mainwindow/main_dialog.h"

bool CQuillonDlg::ResultsWindowOpen() const { return false; }

void CQuillonDlg::RefreshResultsIfOpen() {}
