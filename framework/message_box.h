#pragma once
// Message boxes: one helper for the program's own boxes, and the sink through
// which the store's messages reach the user.

#include <windows.h>

#include <string>

#include "store/messages.h"

// MessageBoxA with the program's text and caption; returns the button pressed.
int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type);

// Shows each store message as an OK box with no owner window.
class MessageBoxSink final : public MessageSink {
   public:
    void ShowMessage(const std::string& text, const std::string& caption) override;
};
