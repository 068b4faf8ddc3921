#pragma once
// The few places where qvx meets the operating system differently on Windows:
// it works in UTF-8 throughout, while Windows hands out and takes ANSI text.

#include <string>
#include <vector>

namespace quillon {

// The command line as UTF-8 (on Windows read from the wide command line, so
// that no character is lost to the ANSI code page).
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Lets the Windows console show UTF-8 output and keeps library loading to the
// system folder; nothing elsewhere.
void PrepareConsole();

// A UTF-8 path in the form the C runtime's fopen takes: unchanged on POSIX, in
// the ANSI code page on Windows. False when the path has no such form.
bool FileSystemPath(const std::string& utf8Path, std::string& path);

}  // namespace quillon
