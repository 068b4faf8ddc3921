#pragma once
// The program's own message boxes.

#include <windows.h>

#include <string>

// MessageBoxA with the program's text and caption; returns the button pressed.
int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type);
// MessageBoxW, for a text that names a file in any letters; the caption is
// the program's own text.
int ShowMessageBox(HWND owner, const std::wstring& text, const std::string& caption, UINT type);
