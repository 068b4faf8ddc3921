#pragma once
// Code points to and from the three encodings the program meets: the
// Windows-1252 bytes of a database's names and texts, UTF-8 (qvx's command
// line, output and JSON; paths on Linux) and UTF-16 (paths and messages on
// Windows). The five bytes Windows-1252 leaves undefined stand for the
// control characters of the same number, as Windows itself maps them, so
// every byte has a code point and survives a round trip.

#include <cstddef>
#include <string>

namespace quillon {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point a Windows-1252 byte stands for.
char32_t CodePointOfWindows1252(unsigned char byte);
// The Windows-1252 byte of a code point; -1 when it has none.
int Windows1252ByteOf(char32_t codePoint);

void AppendUtf8(std::string& out, char32_t codePoint);
// The next code point of UTF-8 text at pos, moving pos past it. False for a
// malformed, cut-short, overlong or surrogate sequence (pos then moves past
// one byte).
bool NextUtf8(const std::string& text, std::size_t& pos, char32_t& codePoint);

// A code point appended as UTF-16 where wchar_t is 16 bits, else as it is.
void AppendWide(std::wstring& out, char32_t codePoint);
// The next code point of wide text at pos, moving pos past it; a lone
// surrogate gives U+FFFD.
char32_t NextWide(const std::wstring& text, std::size_t& pos);

}  // namespace quillon
