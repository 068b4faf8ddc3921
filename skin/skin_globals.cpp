/*
 * Holds the colour scheme, a cache of brushes and pens, five lazily created fonts and the control
 * bitmaps. Colours are read from the system on first request and then kept as overrides, and
 * SetColor(CLR_NONE) makes the next read go back to the system. Brushes and pens are looked up by
 * colour (pens also by width), created on first request and kept in the caches until Reset.
 * SetFontOverride empties fonts 1 to 4 so that the next GetFont rebuilds them with the new face or
 * size.
 */
#include "skin/skin_globals.h"

#include "skin/skin_colors.h"

namespace {
// Black (0) becomes RGB(1, 0, 0), so a stored colour is never 0.
COLORREF NeverZero(COLORREF color) {
    return color == 0 ? RGB(1, 0, 0) : color;
}
}  // namespace

int CSkinGlobals::SystemIndex(int index) {
    // PARENTBKGND is not a system index, so it reads as COLOR_BTNFACE; every other index passes
    // through unchanged.
    return index == skin_color::PARENTBKGND ? COLOR_BTNFACE : index;
}

COLORREF CSkinGlobals::SystemColor(int index) {
    return ::GetSysColor(SystemIndex(index));
}

COLORREF CSkinGlobals::GetColor(int index) {
    auto found = m_colors.find(index);
    if (found != m_colors.end()) return found->second;
    // The first read fixes the colour. Later system colour changes show only after
    // SetColor(CLR_NONE) erases the entry.
    COLORREF color = NeverZero(SystemColor(index));
    m_colors[index] = color;
    return color;
}

void CSkinGlobals::SetColor(int index, COLORREF color) {
    if (color == CLR_NONE) {
        m_colors.erase(index);
        return;
    }
    m_colors[index] = NeverZero(color);
}

HBRUSH CSkinGlobals::GetColorBrush(int index) {
    COLORREF color = GetColor(index);
    // A black system colour is stored as RGB(1, 0, 0). That no longer equals GetSysColor's 0, so
    // it gets a cached solid brush rather than the system brush.
    if (color == SystemColor(index)) return ::GetSysColorBrush(SystemIndex(index));
    return GetBrush(color);
}

HBRUSH CSkinGlobals::GetBrush(COLORREF color) {
    // operator[] inserts an empty brush for a new colour. If creation fails, the entry stays empty
    // and the next call tries again.
    CBrush& brush = m_brushes[color];
    if (!brush) brush.Reset(::CreateSolidBrush(color));
    return brush.Get();
}

HPEN CSkinGlobals::GetColorPen(int index, int width) {
    return GetPen(GetColor(index), width);
}

HPEN CSkinGlobals::GetPen(COLORREF color, int width) {
    // Kept per colour and width: a pen handed out stays valid while a caller
    // may still hold it, whatever width is asked for next.
    CPen& pen = m_pens[{color, width}];
    if (!pen) pen.Reset(::CreatePen(PS_SOLID, width, color));
    return pen.Get();
}

HFONT CSkinGlobals::GetFont(int kind) {
    // The index must be 0 to 4, the size of m_fonts.
    if (kind < 0 || kind >= static_cast<int>(m_fonts.size())) return nullptr;
    CFont& font = m_fonts[static_cast<size_t>(kind)];
    if (!font) {
        if (kind == kGlyphFont) {
            font.Reset(::CreateFontA(::GetSystemMetrics(SM_CYMENUSIZE) - 6, 0, 0, 0, 100, FALSE,
                                     FALSE, FALSE, SYMBOL_CHARSET, OUT_DEFAULT_PRECIS,
                                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                                     "Marlett"));
        } else {
            font.Reset(CreateNonClientFont(kind));
        }
    }
    return font.Get();
}

HFONT CSkinGlobals::CreateNonClientFont(int kind) const {
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    // On failure no font is made; the slot stays empty, so the next GetFont call retries.
    if (!::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        return nullptr;
    }
    // Any kind other than status, menu or message, that is the caption kind, takes the caption
    // font.
    LOGFONTA font = kind == kStatusFont    ? metrics.lfStatusFont
                    : kind == kMenuFont    ? metrics.lfMenuFont
                    : kind == kMessageFont ? metrics.lfMessageFont
                                           : metrics.lfCaptionFont;
    // ANSI_CHARSET is widened to DEFAULT_CHARSET so the font mapper chooses by the system's
    // locale.
    if (font.lfCharSet == ANSI_CHARSET) font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_TT_PRECIS;
    font.lfQuality = ANTIALIASED_QUALITY;
    if (!m_fontFace.empty()) {
        lstrcpynA(font.lfFaceName, m_fontFace.c_str(), LF_FACESIZE);
    }
    // Points win over pixel height. For example, 9 points at 96 dpi gives MulDiv(9, 96, 72) = 12,
    // so lfHeight is -12; a negative height asks for character height. With neither value above
    // zero, the system's height is kept.
    if (m_fontPoints >= 1) {
        ClientDC screen(nullptr);
        font.lfHeight = -::MulDiv(m_fontPoints, ::GetDeviceCaps(screen.Get(), LOGPIXELSY), 72);
    } else if (m_fontPixelHeight > 0) {
        font.lfHeight = -m_fontPixelHeight;
    }
    font.lfWidth = 0;
    font.lfItalic = FALSE;
    font.lfUnderline = FALSE;
    return ::CreateFontIndirectA(&font);
}

void CSkinGlobals::SetFontOverride(const std::string& face, int points, int pixelHeight) {
    m_fontFace = face;
    m_fontPoints = points;
    m_fontPixelHeight = pixelHeight;
    // The glyph font (kind 0) is left alone; the override never applies to it.
    for (int kind = kStatusFont; kind <= kCaptionFont; ++kind) {
        m_fonts[static_cast<size_t>(kind)].Reset();
    }
}

void CSkinGlobals::SetControlBitmaps(int kind, const UINT (&ids)[4], COLORREF transparent) {
    auto bitmap = std::make_unique<CSkinBitmap>();
    bitmap->Load(ids, transparent);
    m_bitmaps[kind] = std::move(bitmap);
}

HBITMAP CSkinGlobals::GetBitmap(int kind, int state, COLORREF* transparent,
                                int fallbackKind) const {
    auto found = m_bitmaps.find(kind);
    // The fallback is used only when the kind has no entry at all. An entry whose first bitmap is
    // empty yields null even if a fallback exists.
    if (found == m_bitmaps.end() && fallbackKind != -1) found = m_bitmaps.find(fallbackKind);
    if (found == m_bitmaps.end() || !found->second->Bitmap(0)) return nullptr;
    const CSkinBitmap& entry = *found->second;
    // The transparent colour is written only when a bitmap is about to be returned.
    if (transparent) *transparent = entry.Transparent();
    HBITMAP bitmap = entry.Bitmap(state);
    return bitmap ? bitmap : entry.Bitmap(0);
}

// Colour overrides and the font override survive. The next GetFont rebuilds fonts using the
// override settings.
void CSkinGlobals::Reset() {
    for (CFont& font : m_fonts) font.Reset();
    m_brushes.clear();
    m_pens.clear();
    m_bitmaps.clear();
}
