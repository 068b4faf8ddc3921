#pragma once
// Push buttons: drawn from the left-edge, middle and right-edge bitmaps of
// the draw state over the parent's background, or as a rounded rectangle
// when no left edge is registered; the caption and focus mark on top.
// Owner-drawn and user buttons are left to their owners.

#include "skin/skin_button.h"

class CSkinButtonPush : public CSkinButton {
   public:
    // Draw states: the bitmap index of each piece.
    static constexpr int kStateHot = 0;
    static constexpr int kStateNormal = 1;
    static constexpr int kStatePressed = 2;
    static constexpr int kStateDisabled = 3;
    // Bitmap kinds of the three pieces.
    static constexpr int kLeftKind = 0;
    static constexpr int kMiddleKind = 1;
    static constexpr int kRightKind = 2;

    explicit CSkinButtonPush(DWORD typeFlags) : CSkinButton(typeFlags) {}

    // Owner-drawn and user buttons also get their WM_DRAWITEM after the owner.
    BOOL AttachWindow(HWND hwnd) override;
    BOOL OnPaint(HDC dc) override;
    void OnHotTrack(const POINT* oldPoint, const POINT* newPoint, UINT oldHit,
                    UINT newHit) override;

    // 3 disabled, 2 pushed, 0 hot, else 1.
    int GetDrawState();

   private:
    bool IsOwnerDrawn() const;
    void DrawFace(HDC dc, const RECT& client, int state);
    void DrawRoundedFace(HDC dc, const RECT& client, int state);
    void DrawCaption(HDC dc, const RECT& client, int state);
    void DrawFocusMark(HDC dc, const RECT& client);
};
