#pragma once
// The skin object of an edit control: the skin's frame (for an edit with a
// client edge), the window colour behind editable text and the button face
// behind read-only or disabled text, repaints of the scroll bars wherever the
// edit scrolls or changes its text, a disabled edit's text in the skin's
// disabled-text colour, and no highlighted text without the focus.
// Typing repaints only what the keystroke changed: the text, and the scroll
// bars when the edit has any; the frame looks the same whatever the text.

#include "skin/skin_ctrl.h"

class CSkinEdit : public CSkinCtrl {
   public:
    explicit CSkinEdit(DWORD typeFlags) : CSkinCtrl(typeFlags) {}

    // An edit without a client edge gets no skinned frame.
    BOOL AttachWindow(HWND hwnd) override;
    // Editable: the frame kind's colour; read-only or disabled: the button face.
    COLORREF GetBkgndColor() override;
    // The text changed or scrolled: the scroll bars follow it.
    void OnParentCommand(UINT code) override;
    LRESULT DispatchSkinMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

   private:
    LRESULT ThenRedraw();
    LRESULT FollowTextChange(bool changesText);
    bool HasScrollBars() const;
    LRESULT LoseFocus(WPARAM wParam, LPARAM lParam);
    void PaintDisabled(HDC dc);

    // Messages inside the system's handling of which the skin follows text
    // changes (nested: a key can make the edit set its own text).
    int m_followDepth = 0;
    // The edit reported a change of its text or scroll position meanwhile.
    bool m_textChanged = false;
};
