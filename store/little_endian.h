#pragma once
// Little-endian 32-bit integers, IEEE doubles and fixed text fields in byte
// buffers, independent of the host's byte order and struct layout.

#include <cstdint>
#include <cstring>
#include <string>

namespace quillon {

namespace little_endian {

inline int32_t LoadInt32(const unsigned char* p) {
    const uint32_t value = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    return static_cast<int32_t>(value);
}

inline double LoadDouble(const unsigned char* p) {
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = bits << 8 | p[i];
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline void StoreInt32(unsigned char* p, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(bits >> (8 * i));
}

inline void StoreDouble(unsigned char* p, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) p[i] = static_cast<unsigned char>(bits >> (8 * i));
}

// A NUL-terminated text inside a field of fieldSize bytes: at most
// fieldSize - 1 bytes are taken, so the text always fits back with its NUL.
inline std::string LoadText(const unsigned char* p, std::size_t fieldSize) {
    std::size_t length = 0;
    while (length + 1 < fieldSize && p[length] != 0) ++length;
    return std::string(reinterpret_cast<const char*>(p), length);
}

// The field must be zeroed already: the bytes after the NUL stay zero.
inline void StoreText(unsigned char* p, std::size_t fieldSize, const std::string& text) {
    std::size_t length = 0;
    while (length + 1 < fieldSize && length < text.size() && text[length] != '\0') ++length;
    std::memcpy(p, text.data(), length);
}

}  // namespace little_endian

}  // namespace quillon
