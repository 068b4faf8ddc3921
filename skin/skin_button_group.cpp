/*
 * Draws a group box straight onto the given DC. The frame is drawn with a null brush, so the
 * controls inside stay untouched. The caption is then drawn with an opaque background, which
 * blanks the frame's top edge behind it.
 */
#include "skin/skin_button_group.h"

#include <algorithm>
#include <string>

#include "framework/gdi_objects.h"
#include "skin/button_drawing.h"
#include "skin/skin_colors.h"

namespace {

// How far the caption stands in from the frame's side.
constexpr int kCaptionInset = 4;

}  // namespace

COLORREF CSkinButtonGroup::GetBkgndColor() {
    return GetParentBkgndColor();
}

BOOL CSkinButtonGroup::OnPaint(HDC dc) {
    HWND hwnd = GetHwnd();
    RECT client{};
    ::GetClientRect(hwnd, &client);
    if (client.right <= 0 || client.bottom <= 0) return TRUE;
    ScopedSelect fontSelected(dc, GetCaptionFont());
    SIZE caption{};
    ::GetTextExtentPoint32A(dc, "ABC", 3, &caption);

    // The frame's top edge runs through the middle of the caption line.
    RECT frame = client;
    frame.top = std::min<LONG>(client.top + caption.cy / 2, client.bottom - 1);
    int radius = std::min<int>((client.right - client.left) / 2, frame.bottom - frame.top);
    // The corner radius is at most half the width and the frame's height, and never more than 9.
    // RoundRect takes twice the radius as the ellipse size.
    if (radius >= 10) radius = 9;
    const bool enabled = ::IsWindowEnabled(hwnd) != FALSE;
    const COLORREF background = GetBkgndColor();
    {
        CPen pen(::CreatePen(PS_SOLID, 1, EdgeColor(background, background, false, enabled)));
        ScopedSelect penSelected(dc, pen.Get());
        ScopedSelect brushSelected(dc, ::GetStockObject(NULL_BRUSH));
        ::RoundRect(dc, frame.left, frame.top, frame.right, frame.bottom, 2 * radius, 2 * radius);
    }

    const std::wstring text = button_drawing::WindowText(hwnd);
    if (text.empty()) return TRUE;
    // The spaces on each side are painted in the background colour, which leaves a gap in the
    // frame's edge around the text.
    const std::wstring padded = L" " + text + L" ";
    RECT area{client.left + kCaptionInset, client.top, client.right - kCaptionInset,
              client.top + caption.cy};
    const DWORD style = static_cast<DWORD>(::GetWindowLongPtrA(hwnd, GWL_STYLE));
    ::SetBkMode(dc, OPAQUE);
    ::SetBkColor(dc, background);
    ::SetTextColor(dc, GetColor(enabled ? skin_color::WINDOWTEXT : skin_color::GRAYTEXT));
    ::DrawTextW(dc, padded.c_str(), static_cast<int>(padded.size()), &area,
                DT_SINGLELINE | button_drawing::HorizontalAlignment(style, DT_LEFT));
    return TRUE;
}
