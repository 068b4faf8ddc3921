#pragma once
// Small drawing pieces shared by the button skins.

#include <windows.h>

#include <string>

#include "skin/color_math.h"

namespace button_drawing {

// The caption in its wide form: a button of a Unicode window (a common
// dialog's, say) may hold letters that no ANSI code page has.
inline std::wstring WindowText(HWND hwnd) {
    int length = ::GetWindowTextLengthW(hwnd);
    if (length <= 0) return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    int copied = ::GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

// DrawText's horizontal alignment for the BS_LEFT / BS_RIGHT / BS_CENTER
// bits of a button style; fallback when none is set.
inline UINT HorizontalAlignment(DWORD style, UINT fallback) {
    switch (style & BS_CENTER) {
        case BS_LEFT:
            return DT_LEFT;
        case BS_RIGHT:
            return DT_RIGHT;
        case BS_CENTER:
            return DT_CENTER;
        default:
            return fallback;
    }
}

}  // namespace button_drawing
