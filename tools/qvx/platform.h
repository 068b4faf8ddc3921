#pragma once
// The few places where qvx meets the operating system differently on Windows:
// it works in UTF-8 throughout, while Windows hands out and takes UTF-16.

#include <string>
#include <vector>

#include "store/file_path.h"

namespace quillon {

// The command line as UTF-8 (on Windows read from the wide command line, so
// that no character is lost to the ANSI code page).
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Lets the Windows console show UTF-8 output and keeps library loading to the
// system folder; nothing elsewhere.
void PrepareConsole();

// The file a UTF-8 path names (UTF-16 on Windows, so that a name in any
// letters reaches the file calls whole). False when the text is not UTF-8.
bool FileSystemPath(const std::string& utf8Path, FilePath& path);

}  // namespace quillon
