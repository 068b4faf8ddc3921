#pragma once
// One kind of control bitmap: four pictures indexed by draw state (for push
// buttons 0 hot, 1 normal, 2 pressed, 3 disabled) and the colour that is
// transparent in them.

#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>  // CLR_NONE

#include <array>

#include "framework/gdi_objects.h"

class CSkinBitmap {
   public:
    CSkinBitmap() = default;
    virtual ~CSkinBitmap() = default;
    CSkinBitmap(const CSkinBitmap&) = delete;
    CSkinBitmap& operator=(const CSkinBitmap&) = delete;

    virtual void DeleteBitmaps();

    // Loads the four bitmaps from the program's resources; a missing one stays empty.
    void Load(const UINT (&ids)[4], COLORREF transparent);

    HBITMAP Bitmap(int state) const;
    COLORREF Transparent() const { return m_transparent; }

   private:
    std::array<CBitmap, 4> m_bitmaps;
    COLORREF m_transparent = CLR_NONE;
};
