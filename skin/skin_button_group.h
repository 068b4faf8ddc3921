#pragma once
// Group boxes: a rounded frame whose top edge runs through the middle of the
// caption line, and the caption on that edge. Only the frame and the caption
// are drawn: the controls inside the group show through.

#include "skin/skin_button.h"

class CSkinButtonGroup : public CSkinButton {
   public:
    explicit CSkinButtonGroup(DWORD typeFlags) : CSkinButton(typeFlags) {}

    // The parent's background, so that the caption blends into the dialog.
    COLORREF GetBkgndColor() override;
    BOOL OnPaint(HDC dc) override;
};
