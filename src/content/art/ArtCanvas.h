// A floating-point drawing surface for the start-up art: anti-aliased fills by analytic
// coverage, soft shadows and glows from the same distance functions, then one conversion to Image.
//
// Coordinates are pixels, x right, y down; pixel (i, j) has its centre at (i + 0.5, j + 0.5).
// A shape (see Shapes.h) gives a signed distance in pixels (negative inside) and its bounds; a
// paint (see Paints.h) gives a straight colour at a point. Coverage at a pixel is
// clamp(0.5 − distance), exact for straight edges and close enough for curves: one sample per
// pixel, no supersampling, so every fill costs one distance evaluation per pixel of its bounds.
// Pixels are stored premultiplied so that blending is a multiply-add.
// Not thread-safe; a canvas is drawn by one thread, then turned into an Image.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>
#include "platform/Image.h"

/// A straight (not premultiplied) colour, components 0…1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;

    /// From 0xRRGGBB and an alpha 0…1.
    static constexpr Rgba Hex(uint32_t rgb, float alpha = 1) {
        return {float((rgb >> 16) & 255) / 255.f, float((rgb >> 8) & 255) / 255.f,
                float(rgb & 255) / 255.f, alpha};
    }
    constexpr Rgba Alpha(float k) const { return {r, g, b, a * k}; }
    [[gnu::always_inline]] constexpr Rgba Mix(const Rgba& o, float t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    constexpr Rgba Lighter(float t) const { return Mix({1, 1, 1, a}, t); }
    constexpr Rgba Darker(float t) const { return {r * (1 - t), g * (1 - t), b * (1 - t), a}; }
};

/// An axis-aligned area in pixels, [x0, x1) × [y0, y1).
struct Rect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    constexpr Rect Grown(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
    constexpr Rect Moved(float dx, float dy) const { return {x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
    constexpr Rect Union(const Rect& o) const {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    constexpr Rect Intersect(const Rect& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

enum class Blend {
    Over,    ///< the usual "paint on top"
    Add,     ///< light: adds colour, for glows and sparkles
    Erase,   ///< cuts holes: removes coverage from what is there
};

inline float Clamp01f(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float SmoothStep(float e0, float e1, float x) {
    float t = Clamp01f((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

class ArtCanvas {
public:
    ArtCanvas(int width, int height);
    ~ArtCanvas();
    ArtCanvas(const ArtCanvas&) = delete;
    ArtCanvas& operator=(const ArtCanvas&) = delete;

    int Width() const { return m_w; }
    int Height() const { return m_h; }
    Rect Bounds() const { return {0, 0, float(m_w), float(m_h)}; }

    /// The core loop every other call goes through: for each pixel centre inside `area`,
    /// coverage(x, y) → 0…1 and paint(x, y) → Rgba, blended by `blend`.
    template <class Coverage, class Paint>
    void Draw(Rect area, const Coverage& coverage, const Paint& paint, Blend blend = Blend::Over) {
        switch (blend) {
        case Blend::Over: DrawWith<Blend::Over>(area, coverage, paint); break;
        case Blend::Add: DrawWith<Blend::Add>(area, coverage, paint); break;
        case Blend::Erase: DrawWith<Blend::Erase>(area, coverage, paint); break;
        }
    }

    /// A shape with a crisp anti-aliased edge.
    template <class Shape, class Paint>
    void Fill(const Shape& s, const Paint& paint, Blend blend = Blend::Over) {
        DrawSdf<Shape>(s.Bounds().Grown(1), [&s](float x, float y) { return s.Distance(x, y); }, -0.5f, 0.5f,
                       [](float d) { return Clamp01f(0.5f - d); }, paint, blend);
    }

    /// A shape whose edge fades over ±`blur` pixels: the look of a Gaussian-blurred fill
    /// without a convolution.
    template <class Shape, class Paint>
    void FillSoft(const Shape& s, const Paint& paint, float blur, Blend blend = Blend::Over) {
        const float b = std::max(blur, 0.5f);
        DrawSdf<Shape>(s.Bounds().Grown(b + 1), [&s](float x, float y) { return s.Distance(x, y); }, -b, b,
                       [b](float d) { return SmoothStep(b, -b, d); }, paint, blend);
    }

    /// A soft drop shadow of a shape, to draw before the shape itself.
    template <class Shape>
    void Shadow(const Shape& s, float dx, float dy, float blur, Rgba colour) {
        const float b = std::max(blur, 0.5f);
        DrawSdf<Shape>(s.Bounds().Moved(dx, dy).Grown(b + 1), [&s, dx, dy](float x, float y) { return s.Distance(x - dx, y - dy); },
                       -b, b, [b](float d) { return SmoothStep(b, -b, d); }, ConstantPaint{colour}, Blend::Over);
    }

    /// The same shadow, left out where the shape itself will cover it: for opaque shapes drawn
    /// right after it, so the hidden part costs nothing.
    template <class Shape>
    void ShadowBehind(const Shape& s, float dx, float dy, float blur, Rgba colour) {
        const float b = std::max(blur, 0.5f);
        DrawSdf<Shape>(s.Bounds().Moved(dx, dy).Grown(b + 1),
                       [&s, dx, dy, b](float x, float y) {
                           const float inside = s.Distance(x, y);
                           // Deeper than a pixel inside the shape: report "outside" far enough to
                           // skip to where the shape's edge could begin.
                           if (inside < -1) return b + (-inside - 1);
                           return s.Distance(x - dx, y - dy);
                       },
                       -b, b, [b](float d) { return SmoothStep(b, -b, d); }, ConstantPaint{colour}, Blend::Over);
    }

    /// Light around a shape: full inside, falling off smoothly to nothing `radius` px outside.
    template <class Shape>
    void Glow(const Shape& s, Rgba colour, float radius, Blend blend = Blend::Add) {
        const float r = std::max(radius, 1.f);
        DrawSdf<Shape>(s.Bounds().Grown(r + 1), [&s](float x, float y) { return s.Distance(x, y); }, 0.f, r,
                       [r](float d) {
                           float t = 1 - Clamp01f(d / r);
                           return t * t;
                       },
                       ConstantPaint{colour}, blend);
    }

    /// An outline of `width` pixels centred on the shape's edge.
    template <class Shape, class Paint>
    void Stroke(const Shape& s, float width, const Paint& paint, Blend blend = Blend::Over) {
        const float h = width * 0.5f;
        DrawSdf<Shape>(s.Bounds().Grown(h + 1), [&s, h](float x, float y) { return std::fabs(s.Distance(x, y)) - h; }, -0.5f,
                       0.5f, [](float d) { return Clamp01f(0.5f - d); }, paint, blend);
    }

    /// Per-pixel drawing: fn(x, y) returns a straight colour whose alpha already holds the
    /// coverage; composited over what is there. For the shaded balls and saws.
    template <class Fn>
    void Shade(Rect area, const Fn& fn) {
        Draw(area, [](float, float) { return 1.f; }, fn, Blend::Over);
    }

    /// Per-pixel drawing with a premultiplied result: fn(x, y) returns {r·a, g·a, b·a, a},
    /// composited over what is there. For effects that stack several layers in one pass.
    template <class Fn>
    void Composite(Rect area, const Fn& fn) {
        const int x0 = std::max(0, int(std::floor(area.x0)));
        const int y0 = std::max(0, int(std::floor(area.y0)));
        const int x1 = std::min(m_w, int(std::ceil(area.x1)));
        const int y1 = std::min(m_h, int(std::ceil(area.y1)));
        for (int y = y0; y < y1; ++y) {
            float* row = &m_px[size_t(y) * size_t(m_w) * 4];
            for (int x = x0; x < x1; ++x) {
                const Rgba c = fn(float(x) + 0.5f, float(y) + 0.5f);
                if (c.a <= 0) continue;
                float* p = row + size_t(x) * 4;
                const float k = 1 - c.a;
                p[0] = c.r + p[0] * k;
                p[1] = c.g + p[1] * k;
                p[2] = c.b + p[2] * k;
                p[3] = c.a + p[3] * k;
            }
        }
    }

    /// Keeps what is drawn only inside the shape (destination-in by its coverage).
    template <class Shape>
    void Mask(const Shape& s) {
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x) {
                float c = Clamp01f(0.5f - s.Distance(float(x) + 0.5f, float(y) + 0.5f));
                if (c >= 1) continue;
                float* p = &m_px[(size_t(y) * size_t(m_w) + size_t(x)) * 4];
                p[0] *= c; p[1] *= c; p[2] *= c; p[3] *= c;
            }
    }

    /// Paints every pixel with paint(x, y), replacing what is there: a backdrop.
    template <class Paint>
    void Backdrop(const Paint& paint) {
        for (int y = 0; y < m_h; ++y) {
            float* p = &m_px[size_t(y) * size_t(m_w) * 4];
            for (int x = 0; x < m_w; ++x, p += 4) {
                const Rgba c = paint(float(x) + 0.5f, float(y) + 0.5f);
                p[0] = c.r * c.a; p[1] = c.g * c.a; p[2] = c.b * c.a; p[3] = c.a;
            }
        }
    }

    void Clear(Rgba c) {
        for (size_t i = 0; i < m_px.size(); i += 4) {
            m_px[i] = c.r * c.a; m_px[i + 1] = c.g * c.a; m_px[i + 2] = c.b * c.a; m_px[i + 3] = c.a;
        }
    }

    /// Straight colour at a pixel, for tests of the toolkit.
    Rgba At(int x, int y) const;

    /// Converts to 8-bit straight ARGB. `dither` adds ±½ step of ordered noise to the colour
    /// channels, which hides banding in the large gradients once they are scaled up.
    Image ToImage(bool dither = false) const;

private:
    struct ConstantPaint {
        Rgba c;
        Rgba operator()(float, float) const { return c; }
        bool RowConstant() const { return true; }
    };

    template <class Shape, class Dist, class CovOfD, class Paint>
    void DrawSdf(Rect area, const Dist& dist, float full, float none, const CovOfD& cov, const Paint& paint, Blend blend) {
        switch (blend) {
        case Blend::Over: DrawSdfWith<Blend::Over, Shape>(area, dist, full, none, cov, paint); break;
        case Blend::Add: DrawSdfWith<Blend::Add, Shape>(area, dist, full, none, cov, paint); break;
        case Blend::Erase: DrawSdfWith<Blend::Erase, Shape>(area, dist, full, none, cov, paint); break;
        }
    }

    template <Blend B>
    static void BlendPixel(float* p, const Rgba& c, float a) {
        if constexpr (B == Blend::Over) {
            if (a >= 1) {   // the inside of opaque fills: nothing of what was there shows
                p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = 1;
                return;
            }
            const float k = 1 - a;
            p[0] = c.r * a + p[0] * k;
            p[1] = c.g * a + p[1] * k;
            p[2] = c.b * a + p[2] * k;
            p[3] = a + p[3] * k;
        } else if constexpr (B == Blend::Add) {
            p[0] += c.r * a;
            p[1] += c.g * a;
            p[2] += c.b * a;
            p[3] = std::min(1.f, p[3] + a);
        } else {
            const float k = 1 - std::min(a, 1.f);
            p[0] *= k; p[1] *= k; p[2] *= k; p[3] *= k;
        }
    }

    // Coverage that depends only on a distance: 1 at or below `full`, 0 at or above `none`.
    // Distances change by at most one per pixel, so a pixel far outside proves that the next
    // few are outside too and one deep inside proves the next few fully covered: those runs are
    // skipped or filled without evaluating the shape. Shapes whose distance is not so bounded
    // (height lines) declare kNoSkip.
    template <Blend B, class Shape, class Dist, class CovOfD, class Paint>
    void DrawSdfWith(Rect area, const Dist& dist, float full, float none, const CovOfD& cov, const Paint& paint) {
        constexpr bool kSkip = !requires { Shape::kNoSkip; };
        bool rowConstant = false;
        if constexpr (requires { paint.RowConstant(); }) rowConstant = paint.RowConstant();
        const int x0 = std::max(0, int(std::floor(area.x0)));
        const int y0 = std::max(0, int(std::floor(area.y0)));
        const int x1 = std::min(m_w, int(std::ceil(area.x1)));
        const int y1 = std::min(m_h, int(std::ceil(area.y1)));
        for (int y = y0; y < y1; ++y) {
            const float py = float(y) + 0.5f;
            float* row = &m_px[size_t(y) * size_t(m_w) * 4];
            const Rgba rowColour = rowConstant ? paint(float(x0) + 0.5f, py) : Rgba{};
            for (int x = x0; x < x1;) {
                const float px = float(x) + 0.5f;
                const float d = dist(px, py);
                if (kSkip && d >= none) {
                    x += 1 + int(d - none);
                    continue;
                }
                int run = 1;
                float c = 1;
                if (d <= full) {
                    if (kSkip) run = std::min(1 + int(full - d), x1 - x);
                } else {
                    c = cov(d);
                }
                if (rowConstant) {
                    const float a = rowColour.a * c;
                    if (a > 0)
                        for (int i = 0; i < run; ++i, ++x) BlendPixel<B>(row + size_t(x) * 4, rowColour, a);
                    else
                        x += run;
                } else {
                    for (int i = 0; i < run; ++i, ++x) {
                        const Rgba col = paint(float(x) + 0.5f, py);
                        const float a = col.a * c;
                        if (a > 0) BlendPixel<B>(row + size_t(x) * 4, col, a);
                    }
                }
            }
        }
    }

    template <Blend B, class Coverage, class Paint>
    void DrawWith(Rect area, const Coverage& coverage, const Paint& paint) {
        const int x0 = std::max(0, int(std::floor(area.x0)));
        const int y0 = std::max(0, int(std::floor(area.y0)));
        const int x1 = std::min(m_w, int(std::ceil(area.x1)));
        const int y1 = std::min(m_h, int(std::ceil(area.y1)));
        for (int y = y0; y < y1; ++y) {
            const float py = float(y) + 0.5f;
            float* row = &m_px[size_t(y) * size_t(m_w) * 4];
            for (int x = x0; x < x1; ++x) {
                const float px = float(x) + 0.5f;
                const float cov = coverage(px, py);
                if (cov <= 0) continue;
                const Rgba c = paint(px, py);
                const float a = c.a * cov;
                if (a <= 0) continue;
                BlendPixel<B>(row + size_t(x) * 4, c, a);
            }
        }
    }

    int m_w = 0, m_h = 0;
    std::vector<float> m_px;   // premultiplied r, g, b, a per pixel
};
