// The skin's shared colours, brushes, pens, fonts and bitmaps, and its
// transparent drawing, on a store of the test's own.

#include "skin/skin_globals.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "framework/gdi_objects.h"
#include "resources/resource.h"
#include "skin/skin_colors.h"
#include "skin/transparent_draw.h"
#include "tests/win/support/gdi_object_count.h"

namespace {

// Red is the key colour handed to every SetControlBitmaps call below; the arrow bitmap's corners
// are expected to be exactly this colour.
constexpr COLORREF kRed = RGB(255, 0, 0);

TEST(SkinGlobals, BlackIsKeptAsOneAndNoneGivesTheSystemColourBack) {
    CSkinGlobals globals;
    globals.SetColor(skin_color::WINDOWTEXT, RGB(0, 0, 0));
    // The test expects pure black to be stored and read back as RGB(1, 0, 0), so a black setting
    // never reads back as zero.
    EXPECT_EQ(globals.GetColor(skin_color::WINDOWTEXT), RGB(1, 0, 0));

    globals.SetColor(skin_color::WINDOW, RGB(213, 240, 247));
    EXPECT_EQ(globals.GetColor(skin_color::WINDOW), RGB(213, 240, 247));
    // Setting CLR_NONE drops the override, and the next read returns the current system colour
    // again.
    globals.SetColor(skin_color::WINDOW, CLR_NONE);
    EXPECT_EQ(globals.GetColor(skin_color::WINDOW), ::GetSysColor(COLOR_WINDOW));

    // Unset indexes read the system; the parent background reads the button face.
    EXPECT_EQ(globals.GetColor(skin_color::HIGHLIGHT), ::GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(globals.GetColor(skin_color::PARENTBKGND), ::GetSysColor(COLOR_BTNFACE));
}

TEST(SkinGlobals, BrushesComeFromTheSystemUntilTheColourChanges) {
    CSkinGlobals globals;
    ::GetSysColorBrush(COLOR_BTNFACE);  // the system makes its brush on first use
    const long gdi = ProcessGdiObjectCount();
    EXPECT_EQ(globals.GetColorBrush(skin_color::BTNFACE), ::GetSysColorBrush(COLOR_BTNFACE));
    // A colour that was never set gives back the shared system brush without creating a brush of
    // its own.
    EXPECT_EQ(ProcessGdiObjectCount(), gdi) << "no brush of its own";

    globals.SetColor(skin_color::BTNFACE, RGB(100, 186, 221));
    HBRUSH brush = globals.GetColorBrush(skin_color::BTNFACE);
    EXPECT_NE(brush, ::GetSysColorBrush(COLOR_BTNFACE));
    LOGBRUSH logBrush{};
    ASSERT_TRUE(::GetObjectA(brush, sizeof logBrush, &logBrush));
    EXPECT_EQ(logBrush.lbColor, RGB(100, 186, 221));
    // GetBrush with the same RGB returns the handle already made for BTNFACE, so the process gains
    // exactly one GDI object in total.
    EXPECT_EQ(globals.GetBrush(RGB(100, 186, 221)), brush) << "cached by colour";
    EXPECT_EQ(ProcessGdiObjectCount(), gdi + 1);
}

// A pen handed out stays valid: asking for another width adds a pen.
TEST(SkinGlobals, OnePenPerColourAndWidth) {
    CSkinGlobals globals;
    globals.SetColor(skin_color::BTNSHADOW, RGB(20, 60, 90));
    const long gdi = ProcessGdiObjectCount();
    HPEN thin = globals.GetColorPen(skin_color::BTNSHADOW, 1);
    EXPECT_EQ(globals.GetColorPen(skin_color::BTNSHADOW, 1), thin);
    HPEN wide = globals.GetColorPen(skin_color::BTNSHADOW, 3);
    EXPECT_NE(wide, thin);
    EXPECT_EQ(ProcessGdiObjectCount(), gdi + 2);
    EXPECT_EQ(globals.GetColorPen(skin_color::BTNSHADOW, 1), thin);
    LOGPEN thinPen{};
    // Width 1 is looked up again after width 3 was made, and GetObjectA still succeeds, so the
    // thin pen was not deleted or replaced.
    ASSERT_TRUE(::GetObjectA(thin, sizeof thinPen, &thinPen)) << "still alive";
    EXPECT_EQ(thinPen.lopnWidth.x, 1);
    LOGPEN logPen{};
    ASSERT_TRUE(::GetObjectA(wide, sizeof logPen, &logPen));
    EXPECT_EQ(logPen.lopnWidth.x, 3);
    EXPECT_EQ(logPen.lopnColor, RGB(20, 60, 90));
    EXPECT_EQ(logPen.lopnStyle, static_cast<UINT>(PS_SOLID));
}

TEST(SkinGlobals, FiveFontsCreatedOnFirstUse) {
    CSkinGlobals globals;
    LOGFONTA glyphs{};
    ASSERT_TRUE(::GetObjectA(globals.GetFont(CSkinGlobals::kGlyphFont), sizeof glyphs, &glyphs));
    EXPECT_STREQ(glyphs.lfFaceName, "Marlett");
    EXPECT_EQ(glyphs.lfCharSet, SYMBOL_CHARSET);
    // The glyph font's height follows the menu metric; for example, a menu size of 19 gives a
    // height of 13.
    EXPECT_EQ(glyphs.lfHeight, ::GetSystemMetrics(SM_CYMENUSIZE) - 6);
    for (int kind = CSkinGlobals::kStatusFont; kind <= CSkinGlobals::kCaptionFont; ++kind) {
        LOGFONTA font{};
        ASSERT_TRUE(::GetObjectA(globals.GetFont(kind), sizeof font, &font)) << kind;
        EXPECT_EQ(font.lfOutPrecision, OUT_TT_PRECIS) << kind;
        EXPECT_EQ(font.lfQuality, ANTIALIASED_QUALITY) << kind;
        EXPECT_NE(font.lfCharSet, ANSI_CHARSET) << kind;
        EXPECT_FALSE(font.lfItalic || font.lfUnderline) << kind;
    }
    // Index 5 lies past the last font kind and yields no font rather than a default one.
    EXPECT_EQ(globals.GetFont(5), nullptr);
    // Repeated requests for one kind return the same handle, so each font is created once, on
    // first use.
    EXPECT_EQ(globals.GetFont(CSkinGlobals::kMenuFont), globals.GetFont(CSkinGlobals::kMenuFont));

    globals.SetFontOverride("Tahoma", 12, 0);
    LOGFONTA overridden{};
    ASSERT_TRUE(
        ::GetObjectA(globals.GetFont(CSkinGlobals::kMessageFont), sizeof overridden, &overridden));
    EXPECT_STREQ(overridden.lfFaceName, "Tahoma");
    HDC screen = ::GetDC(nullptr);
    // The override size is in points and becomes a negative character height; for example, 12
    // points at 96 dpi gives MulDiv(12, 96, 72) = 16, stored as -16.
    EXPECT_EQ(overridden.lfHeight, -::MulDiv(12, ::GetDeviceCaps(screen, LOGPIXELSY), 72));
    ::ReleaseDC(nullptr, screen);
}

struct PictureSize {
    UINT id;
    int width;
    int height;
};

TEST(SkinBitmaps, ResourcesHaveTheirSizesAndRedCorners) {
    const PictureSize kSizes[] = {
        {169, 6, 21}, {170, 6, 21}, {172, 10, 21}, {173, 3, 21},  {174, 3, 21},  {175, 3, 21},
        {176, 7, 21}, {177, 6, 21}, {178, 10, 21}, {179, 6, 21},  {180, 6, 21},  {181, 6, 21},
        {182, 6, 21}, {183, 6, 21}, {184, 6, 21},  {185, 21, 21}, {186, 21, 21}, {187, 21, 21},
    };
    for (const PictureSize& size : kSizes) {
        HRSRC found = ::FindResourceA(nullptr, MAKEINTRESOURCEA(size.id), MAKEINTRESOURCEA(2));
        ASSERT_NE(found, nullptr) << size.id;
        const auto* header =
            static_cast<const BITMAPINFOHEADER*>(::LockResource(::LoadResource(nullptr, found)));
        EXPECT_EQ(header->biWidth, size.width) << size.id;
        EXPECT_EQ(header->biHeight, size.height) << size.id;
        EXPECT_EQ(header->biBitCount, 24) << size.id;
    }
    // The arrow button is rounded: its corners are transparent.
    CSkinGlobals globals;
    const UINT arrows[4] = {IDB_SKIN_ARROW_HOT, IDB_SKIN_ARROW, IDB_SKIN_ARROW,
                            IDB_SKIN_ARROW_DISABLED};
    // Kind 10 gets four state bitmaps, listed by state index from 0 to 3, with red as its key
    // colour.
    globals.SetControlBitmaps(10, arrows, kRed);
    COLORREF transparent = 0;
    HBITMAP bitmap = globals.GetBitmap(10, 1, &transparent);
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    // The corner pixel keeps the key colour, while the centre of the picture does not.
    EXPECT_EQ(::GetPixel(memory, 0, 0), kRed);
    EXPECT_NE(::GetPixel(memory, 10, 10), kRed);
    ::SelectObject(memory, previous);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
}

TEST(SkinBitmaps, KindsFallBackAndStatesFallBackToTheFirst) {
    CSkinGlobals globals;
    COLORREF transparent = 0;
    EXPECT_EQ(globals.GetBitmap(10, 1, &transparent), nullptr) << "never set";

    const UINT arrows[4] = {IDB_SKIN_ARROW_HOT, IDB_SKIN_ARROW, IDB_SKIN_ARROW,
                            IDB_SKIN_ARROW_DISABLED};
    globals.SetControlBitmaps(10, arrows, kRed);
    HBITMAP normal = globals.GetBitmap(10, 1, &transparent);
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(transparent, kRed);
    // Kind 12 was never set, so the optional fourth argument names kind 10 as the fallback and
    // returns its normal bitmap; without it the result is null.
    EXPECT_EQ(globals.GetBitmap(12, 1, &transparent, 10), normal) << "an arrow kind falls back";
    EXPECT_EQ(globals.GetBitmap(12, 1, &transparent), nullptr) << "no fallback asked for";
    // States 1 and 2 name the same resource, yet each state holds a separately loaded bitmap.
    EXPECT_NE(globals.GetBitmap(10, 2, &transparent), normal) << "pressed is its own bitmap";

    const UINT missingFirst[4] = {9999, IDB_SKIN_ARROW, IDB_SKIN_ARROW, IDB_SKIN_ARROW};
    globals.SetControlBitmaps(11, missingFirst, kRed);
    // When the first state's resource cannot be found, the whole kind yields null, even for states
    // whose resources exist.
    EXPECT_EQ(globals.GetBitmap(11, 1, &transparent), nullptr) << "an entry without a first bitmap";

    const UINT missingState[4] = {IDB_SKIN_ARROW, 9999, 9999, 9999};
    globals.SetControlBitmaps(13, missingState, kRed);
    // A state whose resource is missing falls back to the bitmap of state 0.
    EXPECT_EQ(globals.GetBitmap(13, 3, &transparent), globals.GetBitmap(13, 0, &transparent));
}

TEST(SkinGlobals, ResetReleasesEveryObject) {
    const long before = ProcessGdiObjectCount();
    {
        CSkinGlobals globals;
        globals.SetColor(skin_color::WINDOW, RGB(1, 2, 3));
        globals.GetColorBrush(skin_color::WINDOW);
        globals.GetColorPen(skin_color::WINDOW, 2);
        for (int kind = 0; kind < 5; ++kind) globals.GetFont(kind);
        const UINT arrows[4] = {IDB_SKIN_ARROW_HOT, IDB_SKIN_ARROW, IDB_SKIN_ARROW,
                                IDB_SKIN_ARROW_DISABLED};
        globals.SetControlBitmaps(10, arrows, kRed);
        // The count grows by 11: one brush, one pen, five fonts and one bitmap for each of the
        // four states, duplicate IDs included.
        EXPECT_EQ(ProcessGdiObjectCount(), before + 1 + 1 + 5 + 4);
        globals.Reset();
        EXPECT_EQ(ProcessGdiObjectCount(), before);
        EXPECT_EQ(globals.GetBitmap(10, 1, nullptr), nullptr);
        EXPECT_EQ(globals.GetColor(skin_color::WINDOW), RGB(1, 2, 3)) << "colours stay";
    }
    // Destroying the object after Reset releases nothing more and leaks nothing.
    EXPECT_EQ(ProcessGdiObjectCount(), before);
}

// --- Transparent drawing

class TransparentDrawing : public testing::Test {
   protected:
    // The canvas is 40 by 30 pixels, so each Canvas call returns 1200 pixels in row-major order.
    static constexpr int kWidth = 40;
    static constexpr int kHeight = 30;
    // Green is neither the key colour nor a colour of the picture, so a green pixel inside a
    // target can only show through a transparent pixel.
    static constexpr COLORREF kGreen = RGB(0, 160, 0);

    void SetUp() override {
        m_screen = ::GetDC(nullptr);
        const UINT arrows[4] = {IDB_SKIN_ARROW_HOT, IDB_SKIN_ARROW, IDB_SKIN_ARROW,
                                IDB_SKIN_ARROW_DISABLED};
        m_globals.SetControlBitmaps(10, arrows, kRed);
        // A null pointer is accepted for the transparent-colour output.
        m_bitmap = m_globals.GetBitmap(10, 1, nullptr);
    }
    void TearDown() override { ::ReleaseDC(nullptr, m_screen); }

    // Pixels of a green canvas after draw() painted on it.
    template <class Draw>
    std::vector<COLORREF> Canvas(Draw draw) {
        HDC memory = ::CreateCompatibleDC(m_screen);
        HBITMAP canvas = ::CreateCompatibleBitmap(m_screen, kWidth, kHeight);
        // The previous bitmap is restored before the canvas is deleted, because a bitmap still
        // selected into a DC cannot be deleted.
        HGDIOBJ previous = ::SelectObject(memory, canvas);
        HBRUSH green = ::CreateSolidBrush(kGreen);
        RECT all{0, 0, kWidth, kHeight};
        ::FillRect(memory, &all, green);
        ::DeleteObject(green);
        // Drawing happens after the green fill, so any pixel the drawing leaves alone stays green.
        draw(memory);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) pixels.push_back(::GetPixel(memory, x, y));
        }
        ::SelectObject(memory, previous);
        ::DeleteObject(canvas);
        ::DeleteDC(memory);
        return pixels;
    }
    static COLORREF At(const std::vector<COLORREF>& pixels, int x, int y) {
        // Row-major lookup: for example, (15, 15) is element 15 * 40 + 15 = 615.
        return pixels[static_cast<size_t>(y * kWidth + x)];
    }

    HDC m_screen = nullptr;
    CSkinGlobals m_globals;
    HBITMAP m_bitmap = nullptr;
};

TEST_F(TransparentDrawing, TheRedCornersLetTheBackgroundThrough) {
    // This test needs the system TransparentBlt path; the mask path is compared against it in the
    // next test.
    ASSERT_TRUE(HasSystemTransparentBlt());
    // The target is 21 by 21, the bitmap's own size, so the picture is drawn unstretched at offset
    // (5, 5).
    RECT target{5, 5, 26, 26};
    auto pixels = Canvas([&](HDC dc) { DrawTransparentBitmap(dc, target, m_bitmap, kRed); });
    EXPECT_EQ(At(pixels, 5, 5), kGreen) << "transparent corner";
    EXPECT_EQ(At(pixels, 2, 2), kGreen) << "outside the target";
    EXPECT_NE(At(pixels, 15, 15), kGreen) << "the picture";
    EXPECT_NE(At(pixels, 15, 15), kRed);
    // No red pixel remains anywhere on the canvas, so every key pixel was replaced by the
    // background.
    for (COLORREF pixel : pixels) ASSERT_NE(pixel, kRed);
}

TEST_F(TransparentDrawing, TheMaskFallbackGivesTheSamePixels) {
    auto viaSystem = Canvas([&](HDC dc) {
        DrawTransparentBitmap(dc, RECT{3, 2, 37, 28}, m_bitmap, kRed);  // stretched
    });
    auto viaMask = Canvas([&](HDC dc) {
        HDC source = ::CreateCompatibleDC(dc);
        HGDIOBJ previous = ::SelectObject(source, m_bitmap);
        // The destination rectangle 3, 2, 34, 26 is the same as RECT{3, 2, 37, 28} written as a
        // width and height, and the whole 21 by 21 source is stretched into it.
        ASSERT_TRUE(TransparentBltByMask(dc, 3, 2, 34, 26, source, 0, 0, 21, 21, kRed));
        ::SelectObject(source, previous);
        ::DeleteDC(source);
    });
    // The vectors are compared pixel for pixel, all 1200 of them, so the two paths must match
    // exactly, including the stretch.
    EXPECT_EQ(viaSystem, viaMask);
}

TEST_F(TransparentDrawing, TilesKeepTheirWidthAndTheLastIsCut) {
    auto tiled = Canvas([&](HDC dc) {
        // A width of 30 holds one whole 21-pixel tile plus a second tile cut to 9 columns.
        DrawTransparentBitmap(dc, RECT{0, 0, 30, 21}, m_bitmap, CLR_NONE, PieceFit::kTile);
    });
    auto single = Canvas([&](HDC dc) {
        DrawTransparentBitmap(dc, RECT{0, 0, 21, 21}, m_bitmap, CLR_NONE);
    });
    for (int y = 0; y < 21; ++y) {
        for (int x = 0; x < 9; ++x) {
            // Columns 21 to 29 of the tiled drawing must match columns 0 to 8 of an untiled
            // drawing, so the cut tile is clipped rather than squeezed.
            ASSERT_EQ(At(tiled, 21 + x, y), At(single, x, y)) << x << "," << y;
        }
    }
    // Column 30 lies just past the target rectangle and stays green.
    EXPECT_EQ(At(tiled, 30, 5), kGreen);
}

}  // namespace
