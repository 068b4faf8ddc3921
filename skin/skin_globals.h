#pragma once
// Everything the skin draws with: the colour scheme (overrides of system
// colours by index), solid brushes and pens cached by colour, five fonts and
// the control bitmaps. The skin manager owns the one instance; skin objects
// draw only through it.

#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>  // CLR_NONE

#include <array>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "framework/gdi_objects.h"
#include "skin/skin_bitmap.h"

class CSkinGlobals {
   public:
    // Font kinds.
    static constexpr int kGlyphFont = 0;  // Marlett, for arrows and check marks
    static constexpr int kStatusFont = 1;
    static constexpr int kMenuFont = 2;
    static constexpr int kMessageFont = 3;
    static constexpr int kCaptionFont = 4;

    CSkinGlobals() = default;
    CSkinGlobals(const CSkinGlobals&) = delete;
    CSkinGlobals& operator=(const CSkinGlobals&) = delete;

    // The override of the index, else the system colour, which then becomes
    // the override. Never 0: black is kept as RGB(1, 0, 0) so that 0 never
    // stands for a colour.
    COLORREF GetColor(int index);
    // CLR_NONE removes the override; 0 is stored as 1.
    void SetColor(int index, COLORREF color);
    // The system's own brush while the colour is the system colour, else a
    // cached solid brush of it.
    HBRUSH GetColorBrush(int index);
    // A cached solid pen of the index's colour and that width.
    HPEN GetColorPen(int index, int width);
    // A solid pen, created once per colour and width and kept until Reset.
    HPEN GetPen(COLORREF color, int width);
    // A cached solid brush of the colour.
    HBRUSH GetBrush(COLORREF color);
    // Created on first use; null for a kind other than 0 to 4.
    HFONT GetFont(int kind);
    // Replaces the face, point size (1 or more wins) or pixel height of fonts 1 to 4.
    void SetFontOverride(const std::string& face, int points, int pixelHeight);

    // Loads four resource bitmaps as the entry of the kind.
    void SetControlBitmaps(int kind, const UINT (&ids)[4], COLORREF transparent);
    // The bitmap of the state from the entry of the kind, else of fallbackKind
    // (-1: none); the entry's first bitmap when the state has none. Null when
    // neither entry exists or its first bitmap is empty.
    HBITMAP GetBitmap(int kind, int state, COLORREF* transparent, int fallbackKind = -1) const;

    // Releases fonts, cached brushes and pens, and every bitmap entry.
    void Reset();

    // GetSysColor with the parent-background index read as the button face.
    static COLORREF SystemColor(int index);
    static int SystemIndex(int index);

   private:
    HFONT CreateNonClientFont(int kind) const;

    std::unordered_map<int, COLORREF> m_colors;
    std::unordered_map<COLORREF, CBrush> m_brushes;
    std::map<std::pair<COLORREF, int>, CPen> m_pens;
    std::array<CFont, 5> m_fonts;
    std::string m_fontFace;
    int m_fontPoints = 0;
    int m_fontPixelHeight = 0;
    std::unordered_map<int, std::unique_ptr<CSkinBitmap>> m_bitmaps;
};
