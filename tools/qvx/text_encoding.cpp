#include "tools/qvx/text_encoding.h"

#include <cstdint>
#include <cstdio>

namespace quillon {

namespace {

// Code points of the bytes 0x80 to 0x9F. The five bytes Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for themselves.
constexpr char32_t kHighControlRange[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t CodePointOfByte(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHighControlRange[byte - 0x80];
    return byte;
}

// -1 when the code point has no Windows-1252 byte.
int ByteOfCodePoint(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<int>(codePoint);
    }
    for (int i = 0; i < 32; ++i) {
        if (kHighControlRange[i] == codePoint) return 0x80 + i;
    }
    return -1;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        // Windows-1252 reaches no further than U+2122.
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

// Decodes one UTF-8 sequence at text[pos], moving pos past it. False for a
// malformed, overlong or surrogate sequence.
bool DecodeUtf8(const std::string& text, std::size_t& pos, char32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    int trailing = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        ++pos;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        trailing = 1, codePoint = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        trailing = 2, codePoint = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        trailing = 3, codePoint = lead & 0x07, minimum = 0x10000;
    } else {
        return false;
    }
    if (pos + trailing >= text.size()) return false;
    for (int i = 1; i <= trailing; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if ((byte & 0xC0) != 0x80) return false;
        codePoint = codePoint << 6 | (byte & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return false;
    }
    pos += trailing + 1;
    return true;
}

std::string CodePointName(char32_t codePoint) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codePoint));
    return text;
}

}  // namespace

std::string Windows1252ToUtf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char byte : bytes)
        AppendUtf8(out, CodePointOfByte(static_cast<unsigned char>(byte)));
    return out;
}

bool Utf8ToWindows1252(const std::string& text, std::string& bytes, EncodingError& error) {
    bytes.clear();
    std::size_t pos = 0;
    for (std::size_t index = 0; pos < text.size(); ++index) {
        char32_t codePoint = 0;
        if (!DecodeUtf8(text, pos, codePoint)) {
            error = {index, "the text is not valid UTF-8"};
            return false;
        }
        const int byte = ByteOfCodePoint(codePoint);
        if (byte < 0) {
            error = {index, CodePointName(codePoint) + " has no Windows-1252 form"};
            return false;
        }
        bytes.push_back(static_cast<char>(byte));
    }
    return true;
}

}  // namespace quillon
