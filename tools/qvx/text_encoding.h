#pragma once
// Conversions between UTF-8 (qvx's command line, output and JSON) and
// Windows-1252 (the bytes of names and texts in a .qvx file).

#include <cstddef>
#include <string>

namespace quillon {

// Every byte has a UTF-8 form: the five bytes that Windows-1252 leaves
// undefined map to the control characters of the same number, as Windows
// itself maps them, so a file's texts survive a round trip unchanged.
std::string Windows1252ToUtf8(const std::string& bytes);

struct EncodingError {
    std::size_t characterIndex = 0;  // 0-based, counted in characters
    std::string problem;             // e.g. "U+4E2D has no Windows-1252 form"
};

// False, with the first offending character described, when text is not valid
// UTF-8 or holds a character that Windows-1252 cannot store.
bool Utf8ToWindows1252(const std::string& text, std::string& bytes, EncodingError& error);

}  // namespace quillon
