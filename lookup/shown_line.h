#pragma once
// The read-only lines of the lookup windows (the count line, and the category
// and header lines of Show All Results) are written only when their text
// changes, and compared with what the window last wrote there rather than
// read back: every read or write is a message that passes each window hook
// of the thread (under Wine a round trip to the server), several of them on
// every keystroke.

#include <windows.h>

#include <string>

// Sets control id of dialog to text when shown, the text last written there,
// differs; shown then holds text.
inline void ShowLineText(HWND dialog, int id, std::string& shown, const std::string& text) {
    if (shown == text) return;
    shown = text;
    ::SetDlgItemTextA(dialog, id, shown.c_str());
}
