/*
 * Paints an opaque checker over the whole sheet, then blends each non-empty library picture into
 * its own cell. Every destination pixel is mapped back to a rectangle in the source and averaged
 * there. The result is mixed with what the sheet already holds, so the backdrop has to be complete
 * before the first picture.
 */
#include "content/art/ArtContactSheet.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr int kCell = 136;
constexpr int kPad = 4;
constexpr int kColumns = 12;

struct Rgba8 { float r, g, b, a; };

Rgba8 Unpack(uint32_t p) {
    return {float((p >> 16) & 255), float((p >> 8) & 255), float(p & 255), float(p >> 24) / 255.f};
}

// Average of the source pixels under one destination pixel, weighted by alpha.
Rgba8 BoxSample(const Image& img, float x0, float y0, float x1, float y1) {
    // The upper bounds start at ix0 + 1 and iy0 + 1, so even a very thin rectangle covers at least
    // one pixel.
    const int ix0 = std::clamp(int(x0), 0, img.width - 1), ix1 = std::clamp(int(std::ceil(x1)), ix0 + 1, img.width);
    const int iy0 = std::clamp(int(y0), 0, img.height - 1), iy1 = std::clamp(int(std::ceil(y1)), iy0 + 1, img.height);
    float r = 0, g = 0, b = 0, a = 0;
    int n = 0;
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) {
            Rgba8 p = Unpack(img.At(x, y));
            r += p.r * p.a; g += p.g * p.a; b += p.b * p.a; a += p.a;
            ++n;
        }
    if (a <= 0 || n == 0) return {0, 0, 0, 0};
    // Colour is divided by the summed alpha and alpha by the pixel count: one opaque red and one
    // clear pixel give pure red at alpha 0.5, without a dark fringe.
    return {r / a, g / a, b / a, a / float(n)};
}

}  // namespace

Image ArtContactSheet(const ArtLibrary& library) {
    const std::vector<std::string> names = library.Names();
    // Rounds up, so 13 names take 2 rows; an empty library still gets one.
    const int rows = std::max(1, (int(names.size()) + kColumns - 1) / kColumns);
    Image sheet(kColumns * kCell, rows * kCell);
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x)
            sheet.At(x, y) = ((x / 8 + y / 8) % 2) ? 0xFF2A2342u : 0xFF3A3158u;

    for (size_t i = 0; i < names.size(); ++i) {
        const Image& img = library.Get(names[i]);
        // The cell stays blank and later pictures keep their places; going on would divide by a
        // zero size.
        if (img.Empty()) continue;
        const int inner = kCell - 2 * kPad;
        const float scale = std::min(1.f, float(inner) / float(std::max(img.width, img.height)));
        const int w = std::max(1, int(float(img.width) * scale)), h = std::max(1, int(float(img.height) * scale));
        const int ox = int(i % kColumns) * kCell + (kCell - w) / 2;
        const int oy = int(i / kColumns) * kCell + (kCell - h) / 2;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgba8 s = BoxSample(img, float(x) / scale, float(y) / scale, float(x + 1) / scale, float(y + 1) / scale);
                uint32_t& d = sheet.At(ox + x, oy + y);
                const Rgba8 b = Unpack(d);
                auto mix = [&](float sc, float bc) { return uint32_t(std::clamp(sc * s.a + bc * (1 - s.a) + 0.5f, 0.f, 255.f)); };
                d = 0xFF000000u | mix(s.r, b.r) << 16 | mix(s.g, b.g) << 8 | mix(s.b, b.b);
            }
    }
    return sheet;
}
