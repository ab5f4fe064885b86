// The house style shared by every outlined picture: soft drop shadow, ink outline, a body with a
// top-to-bottom gradient, a darker lip along the bottom and a glossy band along the top.
#pragma once
#include <type_traits>
#include "content/art/Canvas.h"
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

/// Shapes whose distance costs less than a baked lookup.
template <class S>
constexpr bool kCheapShape = std::is_same_v<S, RoundRect> || std::is_same_v<S, Circle> ||
                             std::is_same_v<S, Segment> || std::is_same_v<S, Ellipse>;

template <class S, class Paint>
void StickerLayers(Canvas& c, const S& body, const Paint& face, const StickerStyle& st);

/// Draws `body` in the house style with any paint for its face. A costly body's distances are
/// baked once and read by all five layers.
template <class S, class Paint>
void StickerPaint(Canvas& c, const S& shape, const Paint& face, const StickerStyle& st = {}) {
    if constexpr (kCheapShape<S>) StickerLayers(c, shape, face, st);
    else StickerLayers(c, Bake(shape, st.outline + st.shadowDrop + st.shadowBlur + 2), face, st);
}

// All five layers in one pass: four distance reads per pixel, composited in registers.
template <class S, class Paint>
void StickerLayers(Canvas& c, const S& body, const Paint& face, const StickerStyle& st) {
    const Rect b = body.Bounds();
    const float h = b.y1 - b.y0;
    const float lip = h * 0.14f, glossDrop = h * 0.22f, inset = std::max(2.f, h * 0.07f);
    const float blur = std::max(st.shadowBlur, 0.5f);
    const bool shadow = st.shadowBlur > 0;
    Rect area = b.Grown(st.outline + 1);
    if (shadow) area = area.Union(b.Grown(st.outline + blur + 1).Moved(0, st.shadowDrop));
    const Rgba shadowColour = palette::kShadow, ink = palette::kInk;
    c.Composite(area, [&](float x, float y) -> Rgba {
        const float d = body.Distance(x, y);
        Rgba acc{0, 0, 0, 0};
        auto over = [&acc](const Rgba& col, float a) {
            if (a <= 0) return;
            const float k = 1 - a;
            acc = {col.r * a + acc.r * k, col.g * a + acc.g * k, col.b * a + acc.b * k, a + acc.a * k};
        };
        if (shadow) over(shadowColour, shadowColour.a * SmoothStep(blur, -blur, body.Distance(x, y - st.shadowDrop) - st.outline));
        if (st.outline > 0) over(ink, Clamp01f(0.5f - (d - st.outline)));
        const float faceCov = Clamp01f(0.5f - d);
        if (faceCov <= 0) return acc;
        const Rgba f = face(x, y);
        over(f, f.a * faceCov);
        if (st.shade > 0) {
            const float cut = std::max(d, -body.Distance(x, y + lip));
            over(ink, st.shade * Clamp01f(0.5f - cut));
        }
        if (st.gloss > 0) {
            const float in = d + inset;
            const float cut = std::max(in, -(body.Distance(x, y - glossDrop) + inset));
            over(palette::kWhite, st.gloss * SmoothStep(1.2f, -1.2f, cut));
        }
        return acc;
    });
}

/// The same with a vertical gradient from `top` to `bottom`.
template <class S>
void Sticker(Canvas& c, const S& body, Rgba top, Rgba bottom, const StickerStyle& st = {}) {
    const Rect b = body.Bounds();
    StickerPaint(c, body, Vertical(b.y0, b.y1, {top, bottom}), st);
}
