#pragma once
// Where a window opens beside the window that owns it.

#include <windows.h>

// The top-left corner for a window of the size next to owner, on workArea:
// right of the owner when it fits there, else left of it, else on the side
// with more room, as far out as the work area allows (covering the owner
// least). The top follows the owner's top; the window never leaves the work
// area unless it is larger than the work area, and then it starts at its
// top-left corner.
POINT PlaceBeside(const RECT& owner, SIZE size, const RECT& workArea);

// Moves window beside its owner on the owner's monitor.
void MoveBesideOwner(HWND window);
