#pragma once
// The skin object of a top-level window that has children (every top-level
// dialog): it paints the dialog background in the parent-background colour and
// passes the children's control-colour, owner-draw, custom-draw, notification
// and command messages on to their skin objects.

#include "skin/skin_ctrl.h"

class CSkinCtrlReflector : public CSkinCtrl {
   public:
    // 0x10 (erases its background) for a dialog, else 0.
    explicit CSkinCtrlReflector(DWORD typeFlags) : CSkinCtrl(typeFlags) {}

    COLORREF GetBkgndColor() override;
    LRESULT DispatchSkinMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};
