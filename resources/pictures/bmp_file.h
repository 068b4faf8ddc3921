#pragma once
// File writing shared by the build-time picture makers: little-endian
// numbers and 24-bit Windows bitmap files.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace pictures {

// Bytes in the little-endian order of the Windows file formats.
class ByteWriter {
   public:
    void U8(uint8_t v) { bytes.push_back(v); }
    void U16(uint16_t v) {
        U8(static_cast<uint8_t>(v));
        U8(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v) {
        U16(static_cast<uint16_t>(v));
        U16(static_cast<uint16_t>(v >> 16));
    }
    std::vector<uint8_t> bytes;
};

// A bottom-up 24-bit BMP file, rows padded to four bytes; pixelAt(x, y)
// gives a colour with r, g and b members, y counted from the top.
template <class PixelAt>
std::vector<uint8_t> BmpFile(int width, int height, PixelAt pixelAt) {
    const uint32_t rowSize = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t imageSize = rowSize * static_cast<uint32_t>(height);
    ByteWriter out;
    out.U8('B');
    out.U8('M');
    out.U32(14 + 40 + imageSize);
    out.U32(0);
    out.U32(14 + 40);
    out.U32(40);
    out.U32(static_cast<uint32_t>(width));
    out.U32(static_cast<uint32_t>(height));
    out.U16(1);
    out.U16(24);
    out.U32(0);  // BI_RGB
    out.U32(imageSize);
    out.U32(2835);  // 72 dots per inch
    out.U32(2835);
    out.U32(0);
    out.U32(0);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const auto c = pixelAt(x, y);
            out.U8(static_cast<uint8_t>(c.b));
            out.U8(static_cast<uint8_t>(c.g));
            out.U8(static_cast<uint8_t>(c.r));
        }
        for (uint32_t pad = static_cast<uint32_t>(width) * 3; pad < rowSize; ++pad) out.U8(0);
    }
    return out.bytes;
}

// Writes the bytes to path; false when the file cannot be written whole.
inline bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace pictures
