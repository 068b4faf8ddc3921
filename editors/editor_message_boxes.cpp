/*
 * Turns the editors' messages and questions into message boxes owned by m_owner, which SetOwner
 * sets. Notices show OK with an exclamation icon. Yes/no questions preselect No, and the three-way
 * question maps the pressed button back to an Answer.
 */
#include "editors/editor_message_boxes.h"

#include "framework/message_box.h"

using namespace quillon;

void EditorMessageBoxes::ShowMessage(const std::string& text, const std::string& caption) {
    ShowMessageBox(m_owner, text, caption, MB_OK | MB_ICONEXCLAMATION);
}

void EditorMessageBoxes::ShowFileMessage(const std::wstring& text, const std::string& caption) {
    ShowMessageBox(m_owner, text, caption, MB_OK | MB_ICONEXCLAMATION);
}

bool EditorMessageBoxes::AskFileYesNo(const std::wstring& text, const std::string& caption) {
    return ShowMessageBox(m_owner, text, caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) ==
           IDYES;
}

bool EditorMessageBoxes::AskYesNo(const std::string& text, const std::string& caption) {
    return ShowMessageBox(m_owner, text, caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) ==
           IDYES;
}

EditorMessages::Answer EditorMessageBoxes::AskYesNoCancel(const std::string& text,
                                                          const std::string& caption) {
    // Any result other than Yes or No, such as closing the box, counts as Cancel.
    switch (ShowMessageBox(m_owner, text, caption, MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES:
            return Answer::Yes;
        case IDNO:
            return Answer::No;
        default:
            return Answer::Cancel;
    }
}
