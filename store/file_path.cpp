/*
 * Converts between paths, UTF-8, wide text and Windows-1252 bytes through the code-point helpers.
 * Each conversion walks its input one code point at a time and appends each code point in the
 * target encoding.
 */
#include "store/file_path.h"

#include "store/code_points.h"

namespace quillon {
namespace {

// An undecodable sequence becomes U+FFFD and clears valid, so the text is still converted whole
// and the caller decides whether to accept it.
std::wstring WideFromUtf8(const std::string& text, bool& valid) {
    std::wstring wide;
    valid = true;
    for (std::size_t i = 0; i < text.size();) {
        char32_t code = 0;
        if (!NextUtf8(text, i, code)) {
            valid = false;
            code = kReplacementCharacter;
        }
        AppendWide(wide, code);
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
    // Here the wide result is discarded: the conversion only checks that the text is UTF-8, and
    // the path keeps the original bytes.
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
        AppendWide(wide, CodePointOfWindows1252(static_cast<unsigned char>(byte)));
    }
    return wide;
}

std::string Windows1252FromWide(const std::wstring& text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const int byte = Windows1252ByteOf(NextWide(text, i));
        bytes += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return bytes;
}

}  // namespace quillon
