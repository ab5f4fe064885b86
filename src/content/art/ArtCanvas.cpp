#include "content/art/ArtCanvas.h"
#include <cstring>

namespace {

// 4 × 4 ordered dither thresholds, centred on zero, in 1/255 steps.
constexpr float kBayer[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

// Pixel storage is recycled between canvases of the same thread: the library draws well over a
// hundred pictures, and fresh buffers for each would cost a page fault every 256 pixels.
std::vector<std::vector<float>>& Spare() {
    static thread_local std::vector<std::vector<float>> spare;
    return spare;
}

}  // namespace

ArtCanvas::ArtCanvas(int width, int height) : m_w(std::max(width, 0)), m_h(std::max(height, 0)) {
    const size_t n = size_t(m_w) * size_t(m_h) * 4;
    auto& spare = Spare();
    if (!spare.empty()) {
        m_px = std::move(spare.back());
        spare.pop_back();
    }
    m_px.assign(n, 0.f);
}

ArtCanvas::~ArtCanvas() {
    auto& spare = Spare();
    if (spare.size() < 4) spare.push_back(std::move(m_px));
}

Rgba ArtCanvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_w || y >= m_h) return {};
    const float* p = &m_px[(size_t(y) * size_t(m_w) + size_t(x)) * 4];
    if (p[3] <= 0) return {};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

Image ArtCanvas::ToImage(bool dither) const {
    // One pixel is one 4-float vector (GCC/Clang vector extension): scale, round, clamp and
    // convert all four channels at once.
    typedef float F4 __attribute__((vector_size(16)));
    typedef int I4 __attribute__((vector_size(16)));
    Image img(m_w, m_h);
    for (int y = 0; y < m_h; ++y) {
        const float* p = &m_px[size_t(y) * size_t(m_w) * 4];
        uint32_t* out = &img.pixels[size_t(y) * size_t(m_w)];
        // Rounding offsets for this row: a half step, plus the dither threshold if asked.
        F4 offset[4];
        for (int i = 0; i < 4; ++i) {
            const float o = 0.5f + (dither ? kBayer[(y & 3) * 4 + i] / 16.f - 0.47f : 0.f);
            offset[i] = F4{o, o, o, 0.5f};
        }
        for (int x = 0; x < m_w; ++x, p += 4) {
            const float a = p[3];
            if (a <= 1.f / 512) { out[x] = 0; continue; }
            // Most pixels are opaque; only the edges need the division. Stored values are never
            // negative, so only the top needs clamping.
            const float k = a >= 1 ? 255.f : 255.f / a;
            F4 v;
            std::memcpy(&v, p, sizeof v);
            v = v * F4{k, k, k, 255.f} + offset[x & 3];
            v = v < 255.f ? v : F4{255.f, 255.f, 255.f, 255.f};
            const I4 c = __builtin_convertvector(v, I4);
            out[x] = uint32_t(c[3]) << 24 | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | uint32_t(c[2]);
        }
    }
    return img;
}
