#pragma once
// The real main window on a database in a test folder of its own, with its
// message boxes watched and its file dialogs answered by another thread.

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "mainwindow/main_dialog.h"
#include "mainwindow/message_box_sink.h"
#include "store/messages.h"
#include "store/qvx_file.h"
#include "store/unit_database.h"
#include "tests/support/test_database.h"
#include "tests/win/support/dialog_driver.h"
#include "tests/win/support/file_dialog_answerer.h"
#include "tests/win/support/message_box_watcher.h"
#include "tests/win/support/working_directory.h"

class MainWindowOnFileTest : public testing::Test {
   protected:
    // Writes fixture as the factory "data.qvx" of the test's folder and, when
    // current names a file, also as that file, the database in use; then
    // opens the main window on it.
    void OpenMainWindow(const quillon::UnitDatabase& fixture, const std::string& current = {}) {
        ASSERT_TRUE(quillon::test_database::WriteDatabaseFile(fixture, PathOf("data.qvx")));
        if (!current.empty()) {
            ASSERT_TRUE(quillon::test_database::WriteDatabaseFile(fixture, PathOf(current)));
            db.currentPath = PathOf(current);
        }
        db.messages = &sink;
        main = std::make_unique<CQuillonDlg>(db);
        ASSERT_TRUE(main->Create());
        hwnd = main->GetSafeHwnd();
        main->ShowWindow(SW_SHOW);
        ::SetForegroundWindow(hwnd);
        PumpMessages();
    }

    std::string PathOf(const std::string& name) const { return folder.Path() + "\\" + name; }

    // A menu command; a file dialog or an editor runs inside it.
    void Menu(int id) {
        SendCommand(hwnd, id, 0);
        PumpMessages();
    }

    // Boxes of the program, not the file dialogs' own.
    std::vector<ShownMessageBox> ProgramBoxes() const {
        std::vector<ShownMessageBox> shown;
        for (const ShownMessageBox& box : boxes.Shown()) {
            if (box.caption == quillon::kAppName) shown.push_back(box);
        }
        return shown;
    }

    TemporaryWorkingDirectory folder;
    MessageBoxWatcher boxes;
    FileDialogAnswerer files;
    MessageBoxSink sink;
    quillon::UnitDatabase db;
    std::unique_ptr<CQuillonDlg> main;
    HWND hwnd = nullptr;
};
