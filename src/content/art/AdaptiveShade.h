// Per-pixel shading that evaluates a costly colour function at one pixel in four and fills the
// rest by averaging neighbours wherever they agree; where they do not (edges, thin lines) it
// evaluates exactly, so the result matches a full evaluation to within a small tolerance.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>
#include "content/art/ArtCanvas.h"

namespace adaptive {

/// Two colours that differ by less than this in every channel count as equal.
constexpr float kTolerance = 0.03f;

inline bool Close(const Rgba& a, const Rgba& b) {
    return std::fabs(a.r - b.r) < kTolerance && std::fabs(a.g - b.g) < kTolerance &&
           std::fabs(a.b - b.b) < kTolerance && std::fabs(a.a - b.a) < kTolerance;
}

inline uint32_t Pack(const Rgba& c) {
    auto byte = [](float v) { return uint32_t(std::clamp(v * 255.f + 0.5f, 0.f, 255.f)); };
    if (c.a <= 1.f / 512) return 0;
    return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

}  // namespace adaptive

/// Fills `img` with fn(x, y) → straight Rgba, pixel centres at (i + 0.5, j + 0.5).
template <class Fn>
void ShadeAdaptive(Image& img, const Fn& fn) {
    const int w = img.width, h = img.height;
    static thread_local std::vector<Rgba> grid;
    grid.assign(size_t(w) * size_t(h), Rgba{});
    for (int y = 0; y < h; y += 2)
        for (int x = 0; x < w; x += 2) grid[size_t(y) * size_t(w) + size_t(x)] = fn(float(x) + 0.5f, float(y) + 0.5f);
    for (int y = 0; y < h; ++y)
        for (int x = (y & 1) ? 0 : 1; x < w; x += ((y & 1) ? 1 : 2)) {
            const bool ox = x & 1, oy = y & 1;
            const int x0 = ox ? x - 1 : x, x1 = ox ? x + 1 : x;
            const int y0 = oy ? y - 1 : y, y1 = oy ? y + 1 : y;
            Rgba c;
            if (x1 >= w || y1 >= h) {
                c = fn(float(x) + 0.5f, float(y) + 0.5f);
            } else {
                const Rgba& a = grid[size_t(y0) * size_t(w) + size_t(x0)];
                const Rgba& b = grid[size_t(y1) * size_t(w) + size_t(x1)];
                const Rgba& c2 = grid[size_t(y0) * size_t(w) + size_t(x1)];
                const Rgba& d = grid[size_t(y1) * size_t(w) + size_t(x0)];
                if (adaptive::Close(a, b) && adaptive::Close(a, c2) && adaptive::Close(a, d))
                    c = {(a.r + b.r + c2.r + d.r) * 0.25f, (a.g + b.g + c2.g + d.g) * 0.25f,
                         (a.b + b.b + c2.b + d.b) * 0.25f, (a.a + b.a + c2.a + d.a) * 0.25f};
                else
                    c = fn(float(x) + 0.5f, float(y) + 0.5f);
            }
            img.pixels[size_t(y) * size_t(w) + size_t(x)] = adaptive::Pack(c);
        }
    for (int y = 0; y < h; y += 2)
        for (int x = 0; x < w; x += 2) img.pixels[size_t(y) * size_t(w) + size_t(x)] = adaptive::Pack(grid[size_t(y) * size_t(w) + size_t(x)]);
}
