#pragma once
// The application object: the program derives from it, sets up in
// InitInstance and returns FALSE there when its main dialog has closed, which
// ends the process without a message loop of its own.

#include <windows.h>

#include "framework/wnd.h"

class CWinApp {
   public:
    CWinApp() = default;
    virtual ~CWinApp() = default;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance() { return FALSE; }
    virtual int ExitInstance() { return 0; }

    // Runs the application; the return value is the process exit code.
    int Run(HINSTANCE instance);

    HINSTANCE m_hInstance = nullptr;
    CWnd* m_pMainWnd = nullptr;
};
