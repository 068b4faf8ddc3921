#pragma once
// The main window's keyboard shortcuts (accelerator table IDR_MAINMENU): they
// work while the focus is in any of its controls. The window runs in the
// dialog manager's modal loop, which translates no accelerators; that loop
// does offer each message to the thread's message filter first, and there
// the shortcut becomes the menu command.

#include <windows.h>

class MainAccelerators {
   public:
    MainAccelerators(HWND window, HACCEL table);
    ~MainAccelerators();
    MainAccelerators(const MainAccelerators&) = delete;
    MainAccelerators& operator=(const MainAccelerators&) = delete;

    // The key message, when it is for the window or one of its controls and
    // a shortcut of the table, sent to the window as its command.
    bool Translate(MSG& message) const;

   private:
    HWND m_window;
    HACCEL m_table;
    HHOOK m_hook = nullptr;
};
