#pragma once
// Paths of files inside the program. A FilePath is std::filesystem::path: on
// Windows it holds UTF-16 and goes to the wide file calls as it stands, so a
// folder named in Cyrillic or Japanese, or a file named in fullwidth letters,
// is opened by its real name; elsewhere it holds the system's bytes (UTF-8).
// Names and texts inside a database stay Windows-1252 bytes: only paths, and
// the messages that name a file, are wider.
//
// A FilePath is never made from narrow text other than plain ASCII on
// Windows: the library would read it in a code page of its own or throw.

#include <filesystem>
#include <string>

namespace quillon {

using FilePath = std::filesystem::path;

// The path as the user reads it in a message or the status line: its UTF-16
// on Windows; elsewhere its bytes read as UTF-8 (a byte that is no UTF-8
// shows as U+FFFD).
std::wstring PathText(const FilePath& path);

// The path that UTF-8 text names (qvx's command line). False for text that is
// not UTF-8.
bool PathFromUtf8(const std::string& utf8, FilePath& path);

// UTF-8 of wide text; a lone surrogate becomes U+FFFD.
std::string Utf8FromWide(const std::wstring& text);

// Program texts (Windows-1252 bytes) widened, to be joined with a path.
std::wstring WideFromWindows1252(const std::string& bytes);
// The Windows-1252 form of wide text for a receiver that takes only that;
// a character it has no byte for becomes "?".
std::string Windows1252FromWide(const std::wstring& text);

}  // namespace quillon
