// Draws the program's pictures at build time, so the repository holds no
// binary images: the window icon (32 and 16 pixels, with alpha) and the
// 600 x 62 banner of the main window with the product name on a ruler.
// Runs on the build machine: plain C++, writing the little-endian file formats.
//
//   make_pictures OUTPUT_FOLDER   writes OUTPUT_FOLDER/quillon.ico, banner.bmp,
//                                 banner_large.bmp (the banner twice the size, for
//                                 displays at 150 % and more) and about_banner.bmp
//                                 (the About box's 271 x 37 banner)

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bmp_file.h"

namespace {

using pictures::ByteWriter;
using pictures::WriteFile;

struct Colour {
    uint8_t r, g, b, a;
};

// --- Icon: two opposed arrows on a blue disc, drawn from a shape in unit
// coordinates and supersampled so that the small size stays smooth.

enum class Shape { kNone, kRing, kDisc, kArrow };

Shape IconShapeAt(double u, double v) {
    bool rightShaft = u >= 0.20 && u <= 0.62 && v >= 0.32 && v <= 0.42;
    bool rightHead = u >= 0.60 && u <= 0.82 && std::fabs(v - 0.37) <= (0.82 - u) / 0.22 * 0.14;
    bool leftShaft = u >= 0.38 && u <= 0.80 && v >= 0.58 && v <= 0.68;
    bool leftHead = u >= 0.18 && u <= 0.40 && std::fabs(v - 0.63) <= (u - 0.18) / 0.22 * 0.14;
    double distance = std::hypot(u - 0.5, v - 0.5);
    if (distance > 0.48) return Shape::kNone;
    if (rightShaft || rightHead || leftShaft || leftHead) return Shape::kArrow;
    return distance > 0.43 ? Shape::kRing : Shape::kDisc;
}

Colour IconPixel(int x, int y, int size) {
    constexpr int kSamples = 4;
    double r = 0, g = 0, b = 0, a = 0;
    for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
            double u = (x + (sx + 0.5) / kSamples) / size;
            double v = (y + (sy + 0.5) / kSamples) / size;
            switch (IconShapeAt(u, v)) {
                case Shape::kNone:
                    continue;
                case Shape::kRing:
                    r += 30, g += 90, b += 130;
                    break;
                case Shape::kDisc:
                    r += 60, g += 150, b += 200;
                    break;
                case Shape::kArrow:
                    r += 255, g += 255, b += 255;
                    break;
            }
            a += 1;
        }
    }
    if (a == 0) return {0, 0, 0, 0};
    // Colours are kept unpremultiplied, as icon images store them.
    return {static_cast<uint8_t>(r / a), static_cast<uint8_t>(g / a), static_cast<uint8_t>(b / a),
            static_cast<uint8_t>(255.0 * a / (kSamples * kSamples) + 0.5)};
}

std::vector<uint8_t> IconImage(int size) {
    ByteWriter out;
    int maskRowBytes = ((size + 31) / 32) * 4;
    out.U32(40);
    out.U32(static_cast<uint32_t>(size));
    out.U32(static_cast<uint32_t>(size * 2));  // colour rows plus mask rows
    out.U16(1);
    out.U16(32);
    out.U32(0);
    out.U32(static_cast<uint32_t>(size * size * 4 + maskRowBytes * size));
    out.U32(0);
    out.U32(0);
    out.U32(0);
    out.U32(0);
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            Colour c = IconPixel(x, y, size);
            out.U8(c.b);
            out.U8(c.g);
            out.U8(c.r);
            out.U8(c.a);
        }
    }
    // The AND mask is all zeros: the alpha channel decides transparency.
    out.bytes.insert(out.bytes.end(), static_cast<size_t>(maskRowBytes * size), 0);
    return out.bytes;
}

std::vector<uint8_t> IconFile() {
    const std::array<int, 2> sizes{32, 16};
    std::vector<std::vector<uint8_t>> images;
    for (int size : sizes) images.push_back(IconImage(size));
    ByteWriter out;
    out.U16(0);
    out.U16(1);
    out.U16(static_cast<uint16_t>(sizes.size()));
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        out.U8(static_cast<uint8_t>(sizes[i]));
        out.U8(static_cast<uint8_t>(sizes[i]));
        out.U8(0);
        out.U8(0);
        out.U16(1);
        out.U16(32);
        out.U32(static_cast<uint32_t>(images[i].size()));
        out.U32(offset);
        offset += static_cast<uint32_t>(images[i].size());
    }
    for (const auto& image : images) out.bytes.insert(out.bytes.end(), image.begin(), image.end());
    return out.bytes;
}

// --- Banner: a gradient in the window's colours, the product name in a
// 5 x 7 pixel font drawn four times larger, and a ruler along the bottom.

constexpr int kBannerWidth = 600;
constexpr int kBannerHeight = 62;

struct Glyph {
    char letter;
    std::array<const char*, 7> rows;
};

const std::array<Glyph, 13> kGlyphs{{
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'u', {".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#"}},
    {'i', {"..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."}},
    {'l', {".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'o', {".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."}},
    {'n', {".....", ".....", "#.##.", "##..#", "#...#", "#...#", "#...#"}},
    {'t', {".#...", ".#...", "###..", ".#...", ".#...", ".#..#", "..##."}},
    {'v', {".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'e', {".....", ".....", ".###.", "#...#", "#####", "#....", ".###."}},
    {'r', {".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."}},
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
}};

const Glyph* FindGlyph(char letter) {
    for (const Glyph& glyph : kGlyphs) {
        if (glyph.letter == letter) return &glyph;
    }
    return nullptr;
}

class Canvas {
   public:
    Canvas(int width, int height) : width_(width), height_(height), pixels_(width * height) {}
    void Set(int x, int y, Colour c) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[y * width_ + x] = c;
    }
    void Fill(int x, int y, int w, int h, Colour c) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) Set(i, j, c);
    }
    Colour At(int x, int y) const { return pixels_[y * width_ + x]; }
    int width() const { return width_; }
    int height() const { return height_; }

   private:
    int width_, height_;
    std::vector<Colour> pixels_;
};

uint8_t Blend(uint8_t from, uint8_t to, double t) {
    return static_cast<uint8_t>(from + (to - from) * t + 0.5);
}

void DrawText(Canvas& canvas, const std::string& text, int x, int y, int scale, Colour colour) {
    for (char letter : text) {
        if (const Glyph* glyph = FindGlyph(letter)) {
            for (int row = 0; row < 7; ++row)
                for (int column = 0; column < 5; ++column)
                    if (glyph->rows[row][column] == '#')
                        canvas.Fill(x + column * scale, y + row * scale, scale, scale, colour);
        }
        x += 6 * scale;
    }
}

// A 24-bit bottom-up Windows bitmap file of the canvas.
std::vector<uint8_t> BitmapFile(const Canvas& canvas) {
    return pictures::BmpFile(canvas.width(), canvas.height(),
                             [&](int x, int y) { return canvas.At(x, y); });
}

// The banner drawn scale times larger in every direction, so that a large
// display shows it sharp rather than stretched.
std::vector<uint8_t> BannerFile(int scale) {
    const int width = kBannerWidth * scale;
    const int height = kBannerHeight * scale;
    Canvas canvas(width, height);
    const Colour left{100, 186, 221, 255};
    const Colour right{213, 240, 247, 255};
    for (int x = 0; x < width; ++x) {
        double t = static_cast<double>(x) / (width - 1);
        canvas.Fill(
            x, 0, 1, height,
            {Blend(left.r, right.r, t), Blend(left.g, right.g, t), Blend(left.b, right.b, t), 255});
    }
    const Colour ink{20, 60, 90, 255};
    DrawText(canvas, "Quillon Unit Converter", 22 * scale, 9 * scale, 4 * scale,
             {255, 255, 255, 255});
    DrawText(canvas, "Quillon Unit Converter", 20 * scale, 7 * scale, 4 * scale, ink);
    // The ruler: a base line with a tick every 10 pixels, longer every 50.
    canvas.Fill(20 * scale, 56 * scale, width - 40 * scale, scale, ink);
    for (int x = 20; x <= kBannerWidth - 20; x += 10) {
        int length = (x - 20) % 50 == 0 ? 9 : 4;
        canvas.Fill(x * scale, (56 - length) * scale, scale, length * scale, ink);
    }

    return BitmapFile(canvas);
}

// --- About banner: 271 x 37, the same gradient, the icon and the product
// name on two lines.

constexpr int kAboutBannerWidth = 271;
constexpr int kAboutBannerHeight = 37;

void DrawIcon(Canvas& canvas, int left, int top, int size) {
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Colour icon = IconPixel(x, y, size);
            Colour under = canvas.At(left + x, top + y);
            double t = icon.a / 255.0;
            canvas.Set(left + x, top + y,
                       {Blend(under.r, icon.r, t), Blend(under.g, icon.g, t),
                        Blend(under.b, icon.b, t), 255});
        }
    }
}

std::vector<uint8_t> AboutBannerFile() {
    Canvas canvas(kAboutBannerWidth, kAboutBannerHeight);
    const Colour left{100, 186, 221, 255};
    const Colour right{213, 240, 247, 255};
    for (int x = 0; x < kAboutBannerWidth; ++x) {
        double t = static_cast<double>(x) / (kAboutBannerWidth - 1);
        canvas.Fill(
            x, 0, 1, kAboutBannerHeight,
            {Blend(left.r, right.r, t), Blend(left.g, right.g, t), Blend(left.b, right.b, t), 255});
    }
    DrawIcon(canvas, 4, 3, 31);
    const Colour ink{20, 60, 90, 255};
    const Colour shadow{255, 255, 255, 255};
    DrawText(canvas, "Quillon", 45, 4, 2, shadow);
    DrawText(canvas, "Quillon", 44, 3, 2, ink);
    DrawText(canvas, "Unit Converter", 45, 20, 2, shadow);
    DrawText(canvas, "Unit Converter", 44, 19, 2, ink);
    // A short ruler at the right, as on the main banner.
    canvas.Fill(219, 31, 46, 1, ink);
    for (int x = 219; x <= 264; x += 5) {
        int length = (x - 219) % 15 == 0 ? 8 : 4;
        canvas.Fill(x, 31 - length, 1, length, ink);
    }
    canvas.Fill(0, kAboutBannerHeight - 1, kAboutBannerWidth, 1, ink);
    return BitmapFile(canvas);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures OUTPUT_FOLDER\n");
        return 2;
    }
    std::string folder = argv[1];
    if (!WriteFile(folder + "/quillon.ico", IconFile()) ||
        !WriteFile(folder + "/banner.bmp", BannerFile(1)) ||
        !WriteFile(folder + "/banner_large.bmp", BannerFile(2)) ||
        !WriteFile(folder + "/about_banner.bmp", AboutBannerFile())) {
        std::fprintf(stderr, "make_pictures: cannot write the pictures into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
