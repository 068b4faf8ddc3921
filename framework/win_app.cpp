/*
 * Runs InitInstance, then the message loop until WM_QUIT, whose wParam becomes the exit code, then
 * ExitInstance.
 */
#include "framework/win_app.h"

int CWinApp::Run(HINSTANCE instance) {
    m_hInstance = instance;
    if (!InitInstance()) return ExitInstance();
    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    ExitInstance();
    return static_cast<int>(message.wParam);
}
