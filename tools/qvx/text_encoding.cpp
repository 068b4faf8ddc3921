/*
 * Converts between Windows-1252 bytes and UTF-8 one character at a time, using the store's code
 * point tables.
 */
#include "tools/qvx/text_encoding.h"

#include <cstdio>

#include "store/code_points.h"

namespace quillon {

namespace {

std::string CodePointName(char32_t codePoint) {
    char text[16];
    // At least four uppercase hex digits, e.g. U+00E9; 16 bytes hold "U+", eight digits and the
    // terminator.
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codePoint));
    return text;
}

}  // namespace

std::string Windows1252ToUtf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char byte : bytes)
        AppendUtf8(out, CodePointOfWindows1252(static_cast<unsigned char>(byte)));
    return out;
}

bool Utf8ToWindows1252(const std::string& text, std::string& bytes, EncodingError& error) {
    bytes.clear();
    std::size_t pos = 0;
    // index counts characters, not bytes, so the error names the character's position; bytes
    // already written stay in bytes on failure.
    for (std::size_t index = 0; pos < text.size(); ++index) {
        char32_t codePoint = 0;
        if (!NextUtf8(text, pos, codePoint)) {
            error = {index, "the text is not valid UTF-8"};
            return false;
        }
        const int byte = Windows1252ByteOf(codePoint);
        if (byte < 0) {
            error = {index, CodePointName(codePoint) + " has no Windows-1252 form"};
            return false;
        }
        bytes.push_back(static_cast<char>(byte));
    }
    return true;
}

}  // namespace quillon
