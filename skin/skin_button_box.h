#pragma once
// Check boxes and radio buttons: a rounded box (a circle for a radio button)
// beside the caption, on the parent's background, with a Marlett mark when
// set, drawn off-screen and copied in one go.

#include "skin/skin_button.h"

class CSkinButtonBox : public CSkinButton {
   public:
    // The parent's background, so that the button blends into the dialog.
    COLORREF GetBkgndColor() override;
    BOOL OnPaint(HDC dc) override;
    // Repaints the box when the cursor enters or leaves the button.
    void OnHotTrack(const POINT* oldPoint, const POINT* newPoint, UINT oldHit,
                    UINT newHit) override;
    // The box in client coordinates: at the left, or at the right with
    // BS_LEFTTEXT; at the top, the bottom or centred.
    RECT GetBoxRect();

   protected:
    enum class Shape { kCheck, kRadio };
    CSkinButtonBox(DWORD typeFlags, Shape shape) : CSkinButton(typeFlags), m_shape(shape) {}

   private:
    void DrawBox(HDC dc, const RECT& box, UINT state);
    void DrawMark(HDC dc, const RECT& box, LRESULT check);
    // Draws the caption and returns the rectangle its text takes (empty without text).
    RECT DrawCaption(HDC dc, const RECT& client, const RECT& box);

    Shape m_shape;
};

class CSkinButtonCheck : public CSkinButtonBox {
   public:
    explicit CSkinButtonCheck(DWORD typeFlags) : CSkinButtonBox(typeFlags, Shape::kCheck) {}
};

class CSkinButtonRadio : public CSkinButtonBox {
   public:
    explicit CSkinButtonRadio(DWORD typeFlags) : CSkinButtonBox(typeFlags, Shape::kRadio) {}
};
