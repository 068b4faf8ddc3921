/*
 * Draws a whole bitmap into a target rectangle with one colour left out, either stretched over it
 * or tiled along it. DrawTransparentBitmap selects the bitmap into a memory DC and hands each
 * piece to DrawPiece. DrawPiece copies opaquely for CLR_NONE, otherwise uses TransparentBlt when
 * msimg32.dll provides it, and otherwise falls back to TransparentBltByMask. That fallback builds
 * a monochrome mask and a blackened copy of the image, then ANDs the mask and ORs the image into
 * the target.
 */
#include "skin/transparent_draw.h"

#include <algorithm>

#include "framework/gdi_objects.h"
#include "framework/system_libraries.h"

namespace {

using TransparentBltFn = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, UINT);

TransparentBltFn SystemTransparentBlt() {
    // A function-local static is initialised once, on the first call; a missing library or export
    // leaves it null for good, and the lookup is not retried.
    static TransparentBltFn function = [] {
        HMODULE library = system_libraries::LoadSystemLibrary("msimg32.dll");
        return library ? reinterpret_cast<TransparentBltFn>(
                             reinterpret_cast<void*>(::GetProcAddress(library, "TransparentBlt")))
                       : nullptr;
    }();
    return function;
}

BOOL DrawPiece(HDC dc, int x, int y, int width, int height, HDC source, int sourceWidth,
               int sourceHeight, COLORREF transparent) {
    // An empty piece, such as one from an empty target, counts as drawn.
    if (width <= 0 || height <= 0) return TRUE;
    if (transparent == CLR_NONE) {
        ::SetStretchBltMode(dc, COLORONCOLOR);
        return ::StretchBlt(dc, x, y, width, height, source, 0, 0, sourceWidth, sourceHeight,
                            SRCCOPY);
    }
    if (TransparentBltFn function = SystemTransparentBlt()) {
        return function(dc, x, y, width, height, source, 0, 0, sourceWidth, sourceHeight,
                        transparent);
    }
    return TransparentBltByMask(dc, x, y, width, height, source, 0, 0, sourceWidth, sourceHeight,
                                transparent);
}

}  // namespace

bool HasSystemTransparentBlt() {
    return SystemTransparentBlt() != nullptr;
}

BOOL TransparentBltByMask(HDC dc, int x, int y, int width, int height, HDC source, int sourceX,
                          int sourceY, int sourceWidth, int sourceHeight, COLORREF transparent) {
    // No mask or image bitmap can be made for an empty source.
    if (sourceWidth <= 0 || sourceHeight <= 0) return FALSE;
    // Mask: white where the source has the transparent colour, black elsewhere.
    MemoryDC maskDC(dc);
    // One bit per pixel: a colour-to-monochrome copy turns pixels equal to the source's background
    // colour white and all others black, which is why that colour is set to transparent first.
    CBitmap mask(::CreateBitmap(sourceWidth, sourceHeight, 1, 1, nullptr));
    // The image with its transparent pixels turned black, so it can be ORed in.
    MemoryDC imageDC(dc);
    CBitmap image(::CreateCompatibleBitmap(dc, sourceWidth, sourceHeight));
    // Any failed creation stops here, before anything is drawn.
    if (!maskDC.Get() || !mask || !imageDC.Get() || !image) return FALSE;
    ScopedSelect maskSelected(maskDC.Get(), mask.Get());
    ScopedSelect imageSelected(imageDC.Get(), image.Get());

    // The source DC's background colour is put back straight after the mask copy, leaving that DC
    // as it was found.
    COLORREF sourceBackground = ::SetBkColor(source, transparent);
    ::BitBlt(maskDC.Get(), 0, 0, sourceWidth, sourceHeight, source, sourceX, sourceY, SRCCOPY);
    ::SetBkColor(source, sourceBackground);

    ::BitBlt(imageDC.Get(), 0, 0, sourceWidth, sourceHeight, source, sourceX, sourceY, SRCCOPY);
    ::SetBkColor(imageDC.Get(), RGB(0, 0, 0));
    ::SetTextColor(imageDC.Get(), RGB(255, 255, 255));
    ::BitBlt(imageDC.Get(), 0, 0, sourceWidth, sourceHeight, maskDC.Get(), 0, 0, SRCAND);

    // Target: kept where transparent, black where the image goes; then the image ORed in.
    COLORREF background = ::SetBkColor(dc, RGB(255, 255, 255));
    // A monochrome source ANDed onto a colour target takes its white bits from the background
    // colour and its black bits from the text colour; white and black keep the mask as it is.
    COLORREF text = ::SetTextColor(dc, RGB(0, 0, 0));
    int mode = ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchBlt(dc, x, y, width, height, maskDC.Get(), 0, 0, sourceWidth, sourceHeight, SRCAND);
    // Only the result of this OR is returned.
    BOOL done = ::StretchBlt(dc, x, y, width, height, imageDC.Get(), 0, 0, sourceWidth,
                             sourceHeight, SRCPAINT);
    ::SetStretchBltMode(dc, mode);
    ::SetTextColor(dc, text);
    ::SetBkColor(dc, background);
    return done;
}

void DrawTransparentBitmap(HDC dc, const RECT& target, HBITMAP bitmap, COLORREF transparent,
                           PieceFit fit) {
    BITMAP info{};
    // A null handle, or one GetObjectA cannot describe, draws nothing.
    if (!bitmap || !::GetObjectA(bitmap, sizeof info, &info)) return;
    if (info.bmWidth <= 0 || info.bmHeight <= 0) return;
    MemoryDC source(dc);
    if (!source.Get()) return;
    ScopedSelect selected(source.Get(), bitmap);
    const int width = target.right - target.left;
    const int height = target.bottom - target.top;
    if (fit == PieceFit::kStretch) {
        DrawPiece(dc, target.left, target.top, width, height, source.Get(), info.bmWidth,
                  info.bmHeight, transparent);
        return;
    }
    // Tiles keep their width and take the target's height; the last one is cut.
    for (int x = target.left; x < target.right; x += info.bmWidth) {
        int pieceWidth = std::min<int>(info.bmWidth, target.right - x);
        // Giving the source the same width as the piece copies the bitmap's left columns unscaled.
        // Example: a 16-wide bitmap over a 40-wide target draws at x offsets 0, 16 and 32, and the
        // last piece is min(16, 8) = 8 wide.
        DrawPiece(dc, x, target.top, pieceWidth, height, source.Get(), pieceWidth, info.bmHeight,
                  transparent);
    }
}
