#pragma once
// The skin object of a static control: text on its parent's background,
// the black, grey and white rectangles filled in the scheme, frames and
// etched lines left to the skin's frame drawing, and a rounded frame around
// a sunken static.

#include "skin/skin_ctrl.h"

class CSkinStatic : public CSkinCtrl {
   public:
    explicit CSkinStatic(DWORD typeFlags) : CSkinCtrl(typeFlags) {}

    // Adds the flags of the static type to the factory's.
    BOOL AttachWindow(HWND hwnd) override;
    // A sunken rectangle or etched static has its own colour; all others
    // blend into the parent.
    COLORREF GetBkgndColor() override;
    // Rectangles are filled; frames and etched types paint nothing; texts,
    // icons and owner-drawn statics are left to the system.
    BOOL OnPaint(HDC dc) override;
    // A line too thin for the rounded frame (an etched separator) is drawn
    // as a groove; everything else gets the base frame.
    void OnNcPaint(HDC dc) override;
    LRESULT DispatchSkinMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The type flags a static of the style adds to the factory's 0x48.
    static DWORD TypeFlagsForStyle(DWORD style);

   private:
    void DrawSunkenFrame();
};
