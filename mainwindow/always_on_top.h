#pragma once
// The system menu's "Always on Top": while it is checked the main window stays
// over other programs' windows, and the windows it owns (Show All Results, the
// Search Box) over it. The program keeps no settings: each run starts without.

class MainWindowCommands;

// The system menu's item, before the About item, which stays the last.
inline constexpr const char* kAlwaysOnTopItem = "Always on &Top";

// Turns it on when it is off and off when it is on, and checks the item
// while it is on.
void ToggleAlwaysOnTop(MainWindowCommands& mainWindow);
