#pragma once
// The unit editors' messages and questions as message boxes owned by the
// editor window.

#include <windows.h>

#include <string>

#include "editors/editor_messages.h"

class EditorMessageBoxes final : public quillon::EditorMessages {
   public:
    void SetOwner(HWND owner) { m_owner = owner; }
    void ShowMessage(const std::string& text, const std::string& caption) override;
    void ShowFileMessage(const std::wstring& text, const std::string& caption) override;
    bool AskYesNo(const std::string& text, const std::string& caption) override;
    bool AskFileYesNo(const std::wstring& text, const std::string& caption) override;
    Answer AskYesNoCancel(const std::string& text, const std::string& caption) override;

   private:
    HWND m_owner = nullptr;
};
