#pragma once
// The clipboard as the program's copy commands use it: plain text.

#include <windows.h>

#include <string>

// Replaces the clipboard's content with the text (Windows-1252), on behalf of
// owner. A clipboard another program holds is waited for a moment. FALSE when
// the memory or the clipboard cannot be had.
bool CopyTextToClipboard(HWND owner, const std::string& text);
