#pragma once
// Plain rectangle helpers shared by the skin's drawing code.

#include <windows.h>

// Fills rect with one colour; an opaque empty text output needs no brush.
inline void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
    COLORREF previous = ::SetBkColor(dc, color);
    ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(dc, previous);
}

// The client rectangle in window coordinates, where a skin draws the frame around it.
inline RECT ClientRectInWindow(HWND hwnd) {
    RECT client{};
    ::GetClientRect(hwnd, &client);
    ::MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    RECT window{};
    ::GetWindowRect(hwnd, &window);
    ::OffsetRect(&client, -window.left, -window.top);
    return client;
}

inline bool IsEmptyRect(const RECT& rect) {
    return rect.right <= rect.left || rect.bottom <= rect.top;
}
