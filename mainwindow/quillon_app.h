#pragma once
// The application object: owns the unit database and runs the main window.

#include "framework/win_app.h"
#include "mainwindow/message_box_sink.h"
#include "store/unit_database.h"

class CQuillonApp : public CWinApp {
   public:
    CQuillonApp();
    // Runs the main window modally; returns FALSE so that the process then ends.
    BOOL InitInstance() override;

   private:
    quillon::UnitDatabase m_database;
    MessageBoxSink m_messages;
};
