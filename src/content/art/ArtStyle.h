// The house style shared by every outlined picture: soft drop shadow, ink outline, a body with a
// top-to-bottom gradient, a darker lip along the bottom and a glossy band along the top.
#pragma once
#include <algorithm>
#include <cmath>
#include "content/art/ArtCanvas.h"
#include "content/art/Paints.h"
#include "content/art/Palette.h"
#include "content/art/Shapes.h"

struct StickerStyle {
    float outline = 4;        ///< ink width around the body, pixels (0: none)
    float shadowDrop = 5;     ///< shadow offset downwards, pixels
    float shadowBlur = 5;     ///< shadow softness, pixels (0: no shadow)
    float gloss = 0.38f;      ///< opacity of the top highlight
    float shade = 0.22f;      ///< opacity of the bottom lip
};

/// Draws `body` in the house style with any paint for its face. The body's distances are
/// baked once on the pixel grid; with the offsets rounded to whole pixels, each of the five
/// layers is then an array read, and all of them are composited in one pass.
template <class S, class Paint>
void StickerPaint(ArtCanvas& c, const S& shape, const Paint& face, const StickerStyle& st = {}) {
    const Rect b = shape.Bounds();
    const float h = b.y1 - b.y0;
    const int drop = int(std::lround(st.shadowDrop));
    const int lip = std::max(1, int(std::lround(h * 0.14f)));
    const int glossDrop = std::max(1, int(std::lround(h * 0.22f)));
    const float inset = std::max(2.f, h * 0.07f);
    const float blur = std::max(st.shadowBlur, 0.5f);
    const bool shadow = st.shadowBlur > 0;
    const DistanceGrid g = Bake(shape, st.outline + float(drop) + blur + 2);
    const Rgba shadowColour = palette::kShadow, ink = palette::kInk, white = palette::kWhite;
    static constexpr float kFar = 1e6f;   // static: a lambda may read it without capturing it
    auto at = [&g](int gx, int gy) { return gy >= 0 && gy < g.h ? g.d[size_t(gy) * size_t(g.w) + size_t(gx)] : kFar; };
    // Falloffs as multiplications: the shadow's soft edge and the gloss's 1.2 px edge.
    const float shadowK = 1 / (2 * blur);
    auto soft = [](float t) {
        t = Clamp01f(t);
        return t * t * (3 - 2 * t);
    };
    bool rowConstant = false;
    if constexpr (requires { face.RowConstant(); }) rowConstant = face.RowConstant();
    float rowY = -1;
    Rgba rowFace;
    c.Composite(Rect{float(g.x0), float(g.y0), float(g.x0 + g.w), float(g.y0 + g.h)}, [&](float x, float y) -> Rgba {
        const int gx = int(x) - g.x0, gy = int(y) - g.y0;
        const float d = g.d[size_t(gy) * size_t(g.w) + size_t(gx)];
        Rgba f;
        if (rowConstant) {
            if (y != rowY) { rowY = y; rowFace = face(x, y); }
            f = rowFace;
        } else if (d < 0.5f) {
            f = face(x, y);
        }
        Rgba acc{0, 0, 0, 0};
        auto over = [&acc](const Rgba& col, float a) {
            if (a <= 0) return;
            const float k = 1 - a;
            acc = {col.r * a + acc.r * k, col.g * a + acc.g * k, col.b * a + acc.b * k, a + acc.a * k};
        };
        if (d > -0.5f || f.a < 1) {
            // The face does not hide what is under it here: shadow and outline.
            const float ds = shadow ? at(gx, gy - drop) - st.outline : kFar;
            if (d - st.outline >= 0.5f && ds >= blur) return {};
            if (shadow) over(shadowColour, shadowColour.a * soft((blur - ds) * shadowK));
            if (st.outline > 0) over(ink, Clamp01f(0.5f - (d - st.outline)));
        }
        const float faceCov = Clamp01f(0.5f - d);
        if (faceCov <= 0) return acc;
        over(f, f.a * faceCov);
        if (st.shade > 0) over(ink, st.shade * Clamp01f(0.5f - std::max(d, -at(gx, gy + lip))));
        if (st.gloss > 0) {
            const float cut = std::max(d + inset, -(at(gx, gy - glossDrop) + inset));
            if (cut < 1.2f) over(white, st.gloss * soft((1.2f - cut) * (1 / 2.4f)));
        }
        return acc;
    });
}

/// The same with a vertical gradient from `top` to `bottom`.
template <class S>
void Sticker(ArtCanvas& c, const S& body, Rgba top, Rgba bottom, const StickerStyle& st = {}) {
    const Rect b = body.Bounds();
    StickerPaint(c, body, Vertical(b.y0, b.y1, {top, bottom}), st);
}
