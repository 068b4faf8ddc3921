// Draws the skin's control bitmaps at build time, so the repository holds no
// binary images. All are 24-bit, 21 pixels high, with pure red (255, 0, 0)
// wherever the picture is transparent:
//   push button left edges 169 hot, 170 normal, 172 disabled (6, 6, 10 wide),
//   middles 176, 177, 178 (7, 6, 10 wide), right edges 173, 174, 175 (3 wide);
//   edge pieces 179 to 184 (6 wide); arrow buttons 185, 186, 187 (21 x 21).
// Runs on the build machine: plain C++, writing the little-endian BMP format.
//
//   make_skin_pictures OUTPUT_FOLDER   writes OUTPUT_FOLDER/skin_NNN.bmp

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bmp_file.h"

namespace {

struct Rgb {
    int r, g, b;
};

constexpr Rgb kTransparent{255, 0, 0};
constexpr int kHeight = 21;

// One look per draw state: the edge and a vertical gradient with a gloss.
struct Look {
    Rgb edge;
    Rgb top;
    Rgb middle;
    Rgb bottom;
};

constexpr Look kHot{{22, 110, 170}, {252, 254, 255}, {214, 242, 252}, {160, 222, 246}};
constexpr Look kNormal{{38, 98, 138}, {238, 249, 253}, {198, 233, 247}, {136, 202, 230}};
constexpr Look kDisabled{{132, 162, 178}, {230, 237, 240}, {214, 224, 230}, {194, 208, 216}};

Rgb Mix(Rgb a, Rgb b, double t) {
    auto channel = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

// The face colour at row y: light at the top, a soft break at the middle
// (the gloss), deeper towards the bottom.
Rgb Face(const Look& look, int y, int height) {
    double t = (y + 0.5) / height;
    if (t < 0.5) return Mix(look.top, look.middle, t / 0.5);
    return Mix(Mix(look.middle, look.bottom, 0.35), look.bottom, (t - 0.5) / 0.5);
}

// A pixel of a rounded button width x height with corner radius 3.5: red
// outside the rounding, the edge on the outline, the face inside, and a light
// line just inside the top edge.
Rgb ButtonPixel(const Look& look, int x, int y, int width, int height) {
    constexpr double kRadius = 3.5;
    double cx = x + 0.5, cy = y + 0.5;
    double nearestX = std::fmin(std::fmax(cx, kRadius), width - kRadius);
    double nearestY = std::fmin(std::fmax(cy, kRadius), height - kRadius);
    double distance = std::hypot(cx - nearestX, cy - nearestY);
    if (distance > kRadius) return kTransparent;
    if (distance > kRadius - 1.0 || x == 0 || y == 0 || x == width - 1 || y == height - 1) {
        return look.edge;
    }
    if (y == 1) return Mix(Face(look, y, height), {255, 255, 255}, 0.6);
    return Face(look, y, height);
}

// Columns first to first + width of a virtual button 40 pixels wide.
std::vector<Rgb> ButtonPiece(const Look& look, int first, int width, int height = kHeight) {
    constexpr int kVirtualWidth = 40;
    std::vector<Rgb> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(ButtonPixel(look, first + x, y, kVirtualWidth, height));
        }
    }
    return pixels;
}

std::vector<Rgb> LeftEdge(const Look& look, int width) {
    return ButtonPiece(look, 0, width);
}
std::vector<Rgb> Middle(const Look& look, int width) {
    return ButtonPiece(look, 15, width);
}
std::vector<Rgb> RightEdge(const Look& look, int width) {
    return ButtonPiece(look, 40 - width, width);
}

// A square arrow button: the same face, rounded on all sides.
std::vector<Rgb> ArrowButton(const Look& look) {
    std::vector<Rgb> pixels;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kHeight; ++x)
            pixels.push_back(ButtonPixel(look, x, y, kHeight, kHeight));
    }
    return pixels;
}

bool WriteBmp(const std::string& folder, int id, const std::vector<Rgb>& pixels, int width) {
    const std::vector<uint8_t> bytes = pictures::BmpFile(
        width, kHeight, [&](int x, int y) { return pixels[static_cast<size_t>(y * width + x)]; });
    return pictures::WriteFile(folder + "/skin_" + std::to_string(id) + ".bmp", bytes);
}

struct Picture {
    int id;
    std::vector<Rgb> pixels;
    int width;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_skin_pictures OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const Picture pictures[] = {
        {169, LeftEdge(kHot, 6), 6},
        {170, LeftEdge(kNormal, 6), 6},
        {172, LeftEdge(kDisabled, 10), 10},
        {173, RightEdge(kHot, 3), 3},
        {174, RightEdge(kNormal, 3), 3},
        {175, RightEdge(kDisabled, 3), 3},
        {176, Middle(kHot, 7), 7},
        {177, Middle(kNormal, 6), 6},
        {178, Middle(kDisabled, 10), 10},
        {179, LeftEdge(kHot, 6), 6},
        {180, LeftEdge(kNormal, 6), 6},
        {181, LeftEdge(kDisabled, 6), 6},
        {182, RightEdge(kHot, 6), 6},
        {183, RightEdge(kNormal, 6), 6},
        {184, RightEdge(kDisabled, 6), 6},
        {185, ArrowButton(kHot), kHeight},
        {186, ArrowButton(kNormal), kHeight},
        {187, ArrowButton(kDisabled), kHeight},
    };
    for (const Picture& picture : pictures) {
        if (!WriteBmp(folder, picture.id, picture.pixels, picture.width)) {
            std::fprintf(stderr, "make_skin_pictures: cannot write picture %d\n", picture.id);
            return 1;
        }
    }
    return 0;
}
