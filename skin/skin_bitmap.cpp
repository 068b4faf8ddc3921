/*
 * Keeps one loaded bitmap per draw state. Load releases the previous set through DeleteBitmaps
 * before it loads each id from ResourceInstance(), and Bitmap hands the bitmaps out by index.
 */
#include "skin/skin_bitmap.h"

#include "framework/module_resources.h"

void CSkinBitmap::DeleteBitmaps() {
    for (CBitmap& bitmap : m_bitmaps) bitmap.Reset();
}

void CSkinBitmap::Load(const UINT (&ids)[4], COLORREF transparent) {
    DeleteBitmaps();
    for (size_t state = 0; state < m_bitmaps.size(); ++state) {
        m_bitmaps[state].Reset(static_cast<HBITMAP>(
            ::LoadImageA(ResourceInstance(), MAKEINTRESOURCEA(ids[state]), IMAGE_BITMAP, 0, 0, 0)));
    }
    m_transparent = transparent;
}

HBITMAP CSkinBitmap::Bitmap(int state) const {
    // A state outside 0 to 3 gives null instead of reading past the array.
    if (state < 0 || state >= static_cast<int>(m_bitmaps.size())) return nullptr;
    return m_bitmaps[static_cast<size_t>(state)].Get();
}
