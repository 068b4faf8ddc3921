#pragma once
// The application object: owns the unit database and runs the main window.

#include "framework/message_box.h"
#include "framework/win_app.h"
#include "store/unit_database.h"

class CQuillonApp : public CWinApp {
   public:
    CQuillonApp();
    // Runs the main window modally; returns FALSE so that the process then ends.
    BOOL InitInstance() override;

   private:
    UnitDatabase m_database;
    MessageBoxSink m_messages;
};
