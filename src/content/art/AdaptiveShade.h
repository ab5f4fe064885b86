// Per-pixel shading that evaluates a costly colour function at one pixel in four and fills the
// rest by averaging neighbours wherever they agree; where they do not (edges, lines) it
// evaluates exactly, so the result matches a full evaluation to within a small tolerance.
//
// Limitation: a detail narrower than two pixels can fall between the samples and be lost, so
// patterns keep lines at least two pixels wide; single-pixel sparkles only come out sparser.
//
// Agreement and averaging work on the packed 8-bit pixels, four channels at a time in one
// 32-bit word, so a pixel that is only averaged costs a handful of integer operations.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>
#include "content/art/ArtCanvas.h"

namespace adaptive {

inline uint32_t Pack(const Rgba& c) {
    auto byte = [](float v) { return uint32_t(std::clamp(v * 255.f + 0.5f, 0.f, 255.f)); };
    if (c.a <= 1.f / 512) return 0;
    return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

/// Two pixels whose channels all differ by −7…+8 eight-bit steps count as equal.
/// Two channels at a time in 16-bit lanes, so differences keep their sign: each lane holds
/// 256 + 7 + a − b (8…518, never borrowing from its neighbour), which must lie in 256…271.
inline bool Close(uint32_t a, uint32_t b) {
    constexpr uint32_t kLanes = 0x00FF00FFu, kBias = 0x01070107u, kMask = 0xFFF0FFF0u, kWant = 0x01000100u;
    const uint32_t even = ((a & kLanes) + kBias) - (b & kLanes);
    const uint32_t odd = (((a >> 8) & kLanes) + kBias) - ((b >> 8) & kLanes);
    return (even & kMask) == kWant && (odd & kMask) == kWant;
}

/// Per-channel averages, rounded: of two pixels, and of four.
inline uint32_t Average2(uint32_t a, uint32_t b) { return (a | b) - (((a ^ b) >> 1) & 0x7F7F7F7Fu); }
inline uint32_t Average4(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // Floor one pair and ceil the other so that the rounding errors cancel.
    const uint32_t lo = (a & b) + (((a ^ b) >> 1) & 0x7F7F7F7Fu);
    const uint32_t hi = (c | d) - (((c ^ d) >> 1) & 0x7F7F7F7Fu);
    return Average2(lo, hi);
}

}  // namespace adaptive

/// Fills `img` with fn(x, y) → straight Rgba, pixel centres at (i + 0.5, j + 0.5).
template <class Fn>
void ShadeAdaptive(Image& img, const Fn& fn) {
    using namespace adaptive;
    const int w = img.width, h = img.height;
    uint32_t* px = img.pixels.data();
    auto exact = [&](int x, int y) { return Pack(fn(float(x) + 0.5f, float(y) + 0.5f)); };
    for (int y = 0; y < h; y += 2)
        for (int x = 0; x < w; x += 2) px[size_t(y) * size_t(w) + size_t(x)] = exact(x, y);
    // Odd columns of even rows, then the odd rows: each from the even pixels around it.
    for (int y = 0; y < h; y += 2)
        for (int x = 1; x < w; x += 2) {
            uint32_t* p = px + size_t(y) * size_t(w) + size_t(x);
            if (x + 1 >= w) { *p = exact(x, y); continue; }
            const uint32_t a = p[-1], b = p[1];
            *p = Close(a, b) ? Average2(a, b) : exact(x, y);
        }
    for (int y = 1; y < h; y += 2)
        for (int x = 0; x < w; ++x) {
            uint32_t* p = px + size_t(y) * size_t(w) + size_t(x);
            if (y + 1 >= h) { *p = exact(x, y); continue; }
            const uint32_t* up = p - w;
            const uint32_t* down = p + w;
            if ((x & 1) == 0) {
                const uint32_t a = *up, b = *down;
                *p = Close(a, b) ? Average2(a, b) : exact(x, y);
            } else if (x + 1 < w) {
                // Diagonal neighbours: the even pixels at the four corners.
                const uint32_t a = up[-1], b = up[1], c = down[-1], d = down[1];
                *p = Close(a, b) && Close(a, c) && Close(a, d) ? Average4(a, b, c, d) : exact(x, y);
            } else {
                *p = exact(x, y);
            }
        }
}
