#pragma once
// The program's look: its skin bitmaps and colour scheme, and the start of the
// skin layer.

#include <windows.h>

// Frames keep the system's visual styles, everything else is drawn by the
// skin: reduces the theme to window frames and starts the skin manager with
// hot tracking. Called once, before the main window is built.
void StartSkin();

// Registers the control bitmaps and colours with the skin and redraws every
// window that is skinned already. The main window calls it as it opens.
void ApplySkinScheme();

// At 150 % scaling and more, shows the banner drawn twice the size in place
// of the small one, which would show stretched. The main window calls it as
// it opens.
void ShowBannerForDisplay(HWND dialog);
