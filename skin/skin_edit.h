#pragma once
// The skin object of an edit control: the skin's frame (for an edit with a
// client edge), the window colour behind editable text and the button face
// behind read-only or disabled text, and repaints of the frame and scroll
// bars wherever the edit scrolls or changes its text, a disabled edit's text
// in the skin's disabled-text colour, and no highlighted text without the focus.

#include "skin/skin_ctrl.h"

class CSkinEdit : public CSkinCtrl {
   public:
    explicit CSkinEdit(DWORD typeFlags) : CSkinCtrl(typeFlags) {}

    // An edit without a client edge gets no skinned frame.
    BOOL AttachWindow(HWND hwnd) override;
    // Editable: the frame kind's colour; read-only or disabled: the button face.
    COLORREF GetBkgndColor() override;
    // The text is about to change: the frame and scroll bars follow it.
    void OnParentCommand(UINT code) override;
    LRESULT DispatchSkinMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

   private:
    LRESULT ThenRedraw();
    LRESULT LoseFocus(WPARAM wParam, LPARAM lParam);
    void PaintDisabled(HDC dc);
};
