#pragma once
// The core's messages shown to the user: each one an OK box with no owner window.

#include <windows.h>

#include <string>

#include "framework/message_box.h"
#include "store/messages.h"

class MessageBoxSink final : public quillon::MessageSink {
   public:
    void ShowMessage(const std::string& text, const std::string& caption) override {
        ::MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_OK);
    }
    void ShowFileMessage(const std::wstring& text, const std::string& caption) override {
        ShowMessageBox(nullptr, text, caption, MB_OK);
    }
};
