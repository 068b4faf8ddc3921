#pragma once
// Resources of the running executable: the program and every test executable
// link the same compiled resource script, so templates, icons and strings are
// always looked up in the process's own module.

#include <windows.h>

#include <string>

HINSTANCE ResourceInstance();
// The string table entry with the given id; empty when there is none.
std::string LoadResourceString(UINT id);
// The group icon with the given id at the system's big or small icon size.
HICON LoadResourceIcon(UINT id, bool big = true);
