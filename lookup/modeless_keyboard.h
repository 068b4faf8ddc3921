#pragma once
// Keyboard navigation (Tab, Esc, Enter, arrow keys) for a modeless dialog
// while another dialog's modal loop runs the thread. That loop hands keys to
// the dialog manager for its own dialog only; it does offer every message to
// the thread's message filter first, and there the modeless dialog gets its
// keys.

#include <windows.h>

class ModelessKeyboard {
   public:
    explicit ModelessKeyboard(HWND dialog);
    ~ModelessKeyboard();
    ModelessKeyboard(const ModelessKeyboard&) = delete;
    ModelessKeyboard& operator=(const ModelessKeyboard&) = delete;

   private:
    HWND m_dialog;
};
