#include "store/file_path.h"

#include <cstdint>

namespace quillon {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Windows-1252's characters for the bytes 0x80 to 0x9F; the five bytes it
// leaves undefined stand for the control characters of the same number, as
// Windows itself maps them.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t FromWindows1252(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte;
}

void AppendCodePoint(std::wstring& out, char32_t code) {
    if constexpr (sizeof(wchar_t) == 2) {
        if (code >= 0x10000) {
            code -= 0x10000;
            out += static_cast<wchar_t>(0xD800 + (code >> 10));
            out += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
            return;
        }
    }
    out += static_cast<wchar_t>(code);
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The next code point of UTF-8 text at i, moving i past it; false for bytes
// that are no UTF-8 (i then moves past one byte).
bool NextUtf8(const std::string& text, std::size_t& i, char32_t& code) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    int length = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        code = lead;
        ++i;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, smallest = 0x10000;
    } else {
        ++i;
        return false;
    }
    if (i + length > text.size()) {
        ++i;
        return false;
    }
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return false;
        }
        code = code << 6 | (byte(i + k) & 0x3F);
    }
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) {
        ++i;
        return false;
    }
    i += length;
    return true;
}

// The next code point of wide text at i, moving i past it; a lone surrogate
// gives U+FFFD.
char32_t NextWide(const std::wstring& text, std::size_t& i) {
    const char32_t unit = static_cast<char32_t>(text[i++]);
    if constexpr (sizeof(wchar_t) == 2) {
        if (unit >= 0xD800 && unit < 0xDC00 && i < text.size()) {
            const char32_t low = static_cast<char32_t>(text[i]);
            if (low >= 0xDC00 && low < 0xE000) {
                ++i;
                return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            }
        }
    }
    if ((unit >= 0xD800 && unit < 0xE000) || unit > 0x10FFFF) return kReplacement;
    return unit;
}

std::wstring WideFromUtf8(const std::string& text, bool& valid) {
    std::wstring wide;
    valid = true;
    for (std::size_t i = 0; i < text.size();) {
        char32_t code = 0;
        if (!NextUtf8(text, i, code)) {
            valid = false;
            code = kReplacement;
        }
        AppendCodePoint(wide, code);
    }
    return wide;
}

}  // namespace

std::wstring PathText(const FilePath& path) {
#ifdef _WIN32
    return path.native();
#else
    bool valid = true;
    return WideFromUtf8(path.native(), valid);
#endif
}

bool PathFromUtf8(const std::string& utf8, FilePath& path) {
    bool valid = true;
#ifdef _WIN32
    std::wstring wide = WideFromUtf8(utf8, valid);
    if (valid) path = FilePath(std::move(wide));
#else
    WideFromUtf8(utf8, valid);
    if (valid) path = FilePath(utf8);
#endif
    return valid;
}

std::string Utf8FromWide(const std::wstring& text) {
    std::string utf8;
    for (std::size_t i = 0; i < text.size();) AppendUtf8(utf8, NextWide(text, i));
    return utf8;
}

std::wstring WideFromWindows1252(const std::string& bytes) {
    std::wstring wide;
    wide.reserve(bytes.size());
    for (const char byte : bytes) {
        wide += static_cast<wchar_t>(FromWindows1252(static_cast<unsigned char>(byte)));
    }
    return wide;
}

std::string Windows1252FromWide(const std::wstring& text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char32_t code = NextWide(text, i);
        char byte = '?';
        if (code < 0x80 || (code >= 0xA0 && code < 0x100)) {
            byte = static_cast<char>(code);
        } else {
            for (int k = 0; k < 32; ++k) {
                if (kHighControls[k] == code) byte = static_cast<char>(0x80 + k);
            }
        }
        bytes += byte;
    }
    return bytes;
}

}  // namespace quillon
