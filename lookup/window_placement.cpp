/*
 * Places a window beside its owner: PlaceBeside picks a left edge from the room on each side of
 * the owner, then clamps both coordinates to the work area; MoveBesideOwner feeds it the two
 * window rectangles and the owner's monitor work area, and moves the window without resizing or
 * activating it.
 */
#include "lookup/window_placement.h"

#include <algorithm>

namespace {

// The coordinate clamped so that a span of the length stays within [low, high).
LONG KeepWithin(LONG start, LONG length, LONG low, LONG high) {
    // Example: start 900, length 300, range [0, 1000) gives min(900, 700) = 700; when length
    // exceeds the range, high - length falls below low and low wins.
    return std::max(low, std::min(start, high - length));
}

}  // namespace

POINT PlaceBeside(const RECT& owner, SIZE size, const RECT& workArea) {
    const LONG roomRight = workArea.right - owner.right;
    const LONG roomLeft = owner.left - workArea.left;
    LONG left = 0;
    if (roomRight >= size.cx) {
        left = owner.right;
    } else if (roomLeft >= size.cx) {
        left = owner.left - size.cx;
    } else if (roomRight >= roomLeft) {
        left = workArea.right - size.cx;
    } else {
        left = workArea.left;
    }
    left = KeepWithin(left, size.cx, workArea.left, workArea.right);
    const LONG top = KeepWithin(owner.top, size.cy, workArea.top, workArea.bottom);
    return POINT{left, top};
}

void MoveBesideOwner(HWND window) {
    HWND owner = ::GetWindow(window, GW_OWNER);
    if (!owner) return;
    RECT ownerRect{};
    RECT own{};
    ::GetWindowRect(owner, &ownerRect);
    ::GetWindowRect(window, &own);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!::GetMonitorInfoA(::MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor)) {
        return;
    }
    const POINT at =
        PlaceBeside(ownerRect, SIZE{own.right - own.left, own.bottom - own.top}, monitor.rcWork);
    ::SetWindowPos(window, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
