#pragma once
// The About box (dialog 100): the banner, the version, the credits and the
// sources of the factory conversion tables. F1 in it opens the help topic
// with the contact information.

#include <string>

#include "framework/dialog.h"
#include "store/file_path.h"

class MainWindowCommands;

class CAboutDlg : public CDialog {
   public:
    // The help file is looked up in startDirectory; its viewer is owned by
    // parent, so that it stays open when the box closes.
    explicit CAboutDlg(const quillon::FilePath& startDirectory, CWnd* parent = nullptr);

   protected:
    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

   private:
    quillon::FilePath m_startDirectory;
    HWND m_helpOwner;
};

// Runs the About box modally over the main window (menu "About" and the
// system menu's "&About Quillon...").
void ShowAboutBox(MainWindowCommands& window);
