/*
 * Converts code points to and from Windows-1252 bytes, UTF-8 and wide strings. Single bytes map to
 * themselves except 0x80 to 0x9F, which go through a 32-entry table that is searched linearly for
 * the reverse mapping. UTF-8 is written in one to four bytes by range, and read back with checks
 * on the lead byte, the length, the continuation bytes, overlong forms, the range and surrogates.
 * Wide text uses surrogate pairs only where wchar_t is 16 bits.
 */
#include "store/code_points.h"

namespace quillon {
namespace {

// Code points of the bytes 0x80 to 0x9F.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

char32_t CodePointOfWindows1252(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte;
}

int Windows1252ByteOf(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint < 0x100)) {
        return static_cast<int>(codePoint);
    }
    // The reverse mapping is a linear search: a match at index i gives the byte 0x80 + i.
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == codePoint) return 0x80 + i;
    }
    // This covers every code point above 0xFF that the table lacks, and any value from 0x80 to
    // 0x9F that the table does not hold.
    return -1;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        // Example: U+00E9 becomes 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

bool NextUtf8(const std::string& text, std::size_t& pos, char32_t& codePoint) {
    // The caller must keep pos below text.size().
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(pos);
    int length = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        codePoint = lead;
        ++pos;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        // The lead byte 110xxxxx keeps five payload bits; smallest is the least value this length
        // may encode, so that overlong forms can be rejected.
        length = 2, codePoint = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07, smallest = 0x10000;
    } else {
        ++pos;
        return false;
    }
    // A sequence cut short by the end of the text fails, moving pos past one byte so the caller
    // can resume.
    if (pos + length > text.size()) {
        ++pos;
        return false;
    }
    for (int k = 1; k < length; ++k) {
        if ((byte(pos + k) & 0xC0) != 0x80) {
            ++pos;
            return false;
        }
        // Each continuation byte adds six bits. Example: C3 A9 gives 3 << 6 | 0x29 = 0xE9.
        codePoint = codePoint << 6 | (byte(pos + k) & 0x3F);
    }
    // An overlong form fails here; for example, C0 80 decodes to 0, which is below 0x80.
    if (codePoint < smallest || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint < 0xE000)) {
        ++pos;
        return false;
    }
    pos += length;
    return true;
}

void AppendWide(std::wstring& out, char32_t codePoint) {
    if constexpr (sizeof(wchar_t) == 2) {
        if (codePoint >= 0x10000) {
            // Example: U+1F600 leaves 0xF600, which gives 0xD800 + 0x3D = 0xD83D and 0xDC00 +
            // 0x200 = 0xDE00.
            codePoint -= 0x10000;
            out += static_cast<wchar_t>(0xD800 + (codePoint >> 10));
            out += static_cast<wchar_t>(0xDC00 + (codePoint & 0x3FF));
            return;
        }
    }
    // Where wchar_t is 32 bits, every code point is stored whole in one unit.
    out += static_cast<wchar_t>(codePoint);
}

char32_t NextWide(const std::wstring& text, std::size_t& pos) {
    // pos must be below text.size(), and it has already moved past this unit.
    const char32_t unit = static_cast<char32_t>(text[pos++]);
    if constexpr (sizeof(wchar_t) == 2) {
        // A pair forms only when a high surrogate is followed by a low one.
        if (unit >= 0xD800 && unit < 0xDC00 && pos < text.size()) {
            const char32_t low = static_cast<char32_t>(text[pos]);
            if (low >= 0xDC00 && low < 0xE000) {
                ++pos;
                return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            }
        }
    }
    // A lone surrogate, or a 32-bit unit beyond U+10FFFF, gives U+FFFD.
    if ((unit >= 0xD800 && unit < 0xE000) || unit > 0x10FFFF) return kReplacementCharacter;
    return unit;
}

}  // namespace quillon
