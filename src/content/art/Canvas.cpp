#include "content/art/Canvas.h"

namespace {

// 4 × 4 ordered dither thresholds, centred on zero, in 1/255 steps.
constexpr float kBayer[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

inline uint32_t ToByte(float v, float dither) {
    float s = v * 255.f + 0.5f + dither;
    if (s <= 0) return 0;
    if (s >= 255) return 255;
    return uint32_t(s);
}

// Pixel storage is recycled between canvases of the same thread: the library draws well over a
// hundred pictures, and fresh buffers for each would cost a page fault every 256 pixels.
std::vector<std::vector<float>>& Spare() {
    static thread_local std::vector<std::vector<float>> spare;
    return spare;
}

}  // namespace

Canvas::Canvas(int width, int height) : m_w(std::max(width, 0)), m_h(std::max(height, 0)) {
    const size_t n = size_t(m_w) * size_t(m_h) * 4;
    auto& spare = Spare();
    if (!spare.empty()) {
        m_px = std::move(spare.back());
        spare.pop_back();
    }
    m_px.assign(n, 0.f);
}

Canvas::~Canvas() {
    auto& spare = Spare();
    if (spare.size() < 4) spare.push_back(std::move(m_px));
}

Rgba Canvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_w || y >= m_h) return {};
    const float* p = &m_px[(size_t(y) * size_t(m_w) + size_t(x)) * 4];
    if (p[3] <= 0) return {};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

Image Canvas::ToImage(bool dither) const {
    Image img(m_w, m_h);
    for (int y = 0; y < m_h; ++y) {
        const float* p = &m_px[size_t(y) * size_t(m_w) * 4];
        uint32_t* out = &img.pixels[size_t(y) * size_t(m_w)];
        for (int x = 0; x < m_w; ++x, p += 4) {
            const float a = p[3];
            if (a <= 1.f / 512) { out[x] = 0; continue; }
            // Most pixels are opaque or empty; only the edges need the division.
            const float inv = a >= 1 ? 1.f : 1.f / a;
            const float d = dither ? (kBayer[(y & 3) * 4 + (x & 3)] / 16.f - 0.47f) : 0.f;
            out[x] = ToByte(a, 0) << 24 | ToByte(p[0] * inv, d) << 16 | ToByte(p[1] * inv, d) << 8 | ToByte(p[2] * inv, d);
        }
    }
    return img;
}
