#pragma once
// The operating-system class the skin decides by, and the process-wide theme
// switch that tells the theme library which parts of the windows keep visual
// styles.

// 0 Windows 95, 1 Windows 98, 2 Windows Me, 3 NT 4, 4 Windows 2000,
// 5 Windows XP, 6 any later NT version; -1 for NT 3. Computed once.
int GetOsClass();
// The same decision for a given version (GetVersionExA's fields).
int OsClassOf(unsigned long platformId, unsigned long major, unsigned long minor);

// On from start on Windows XP and later, off before.
bool IsThemeSwitchOn();
// On Windows XP and later a change calls SetThemeAppProperties from
// UXTheme.dll (looked up once): 7 (frames, controls and web content themed)
// when switching on, 1 (frames only) when switching off. Elsewhere, or when
// the value does not change, nothing happens.
void SetThemeSwitch(bool on);
