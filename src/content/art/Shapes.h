// Signed-distance shapes for the ArtCanvas: each gives Distance(x, y) in pixels (negative inside)
// and Bounds(), and they combine (move, grow, outline, union, cut, intersect, rotate).
//
// Distances are exact for circles, boxes, segments and polygons and close approximations for
// ellipses and combinations; the ArtCanvas only needs them to be right within a pixel or two of
// the edge (for anti-aliasing) and monotonic further out (for shadows and glows).
#pragma once
#include <cmath>
#include <utility>
#include <vector>
#include "content/art/ArtMath.h"
#include "content/art/ArtCanvas.h"
#include "platform/Math.h"

// ---------------------------------------------------------------------------------------------
// Primitives

struct Circle {
    float cx = 0, cy = 0, r = 0;
    float Distance(float x, float y) const {
        float dx = x - cx, dy = y - cy;
        return std::sqrt(dx * dx + dy * dy) - r;
    }
    Rect Bounds() const { return {cx - r, cy - r, cx + r, cy + r}; }
};

struct Ellipse {
    float cx = 0, cy = 0, rx = 1, ry = 1;
    float Distance(float x, float y) const {
        // Gradient-corrected estimate: exact on the axes, within a pixel elsewhere.
        float px = (x - cx) / rx, py = (y - cy) / ry;
        float k0 = std::sqrt(px * px + py * py);
        float qx = px / rx, qy = py / ry;
        float k1 = std::sqrt(qx * qx + qy * qy);
        if (k1 < 1e-6f) return -std::min(rx, ry);
        return k0 * (k0 - 1) / k1;
    }
    Rect Bounds() const { return {cx - rx, cy - ry, cx + rx, cy + ry}; }
};

/// A box from (x0, y0) to (x1, y1) with corners rounded by `radius`.
struct RoundRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0, radius = 0;
    float Distance(float x, float y) const {
        float hx = (x1 - x0) * 0.5f, hy = (y1 - y0) * 0.5f;
        float r = std::min(radius, std::min(hx, hy));
        float qx = std::fabs(x - (x0 + hx)) - hx + r;
        float qy = std::fabs(y - (y0 + hy)) - hy + r;
        float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
    }
    Rect Bounds() const { return {x0, y0, x1, y1}; }
};

/// A capsule: the segment from a to b thickened by `r` on every side (round ends).
struct Segment {
    float ax = 0, ay = 0, bx = 0, by = 0, r = 1;
    float Distance(float x, float y) const {
        float px = x - ax, py = y - ay, ex = bx - ax, ey = by - ay;
        float ee = ex * ex + ey * ey;
        float h = ee > 0 ? Clamp01f((px * ex + py * ey) / ee) : 0.f;
        float dx = px - ex * h, dy = py - ey * h;
        return std::sqrt(dx * dx + dy * dy) - r;
    }
    Rect Bounds() const {
        return Rect{std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)}.Grown(r);
    }
};

/// A polyline of round-capped strokes of half-width `r` (open unless the last point repeats the first).
struct Path {
    std::vector<Vector2> points;
    float r = 1;
    float Distance(float x, float y) const {
        float best = 1e30f;
        for (size_t i = 1; i < points.size(); ++i) {
            const Vector2 a = points[i - 1], b = points[i];
            float px = x - a.x, py = y - a.y, ex = b.x - a.x, ey = b.y - a.y;
            float ee = ex * ex + ey * ey;
            float h = ee > 0 ? Clamp01f((px * ex + py * ey) / ee) : 0.f;
            float dx = px - ex * h, dy = py - ey * h;
            best = std::min(best, dx * dx + dy * dy);
        }
        return std::sqrt(best) - r;
    }
    Rect Bounds() const {
        Rect b{1e30f, 1e30f, -1e30f, -1e30f};
        for (Vector2 p : points) b = b.Union({p.x, p.y, p.x, p.y});
        return b.Grown(r);
    }
};

/// A closed polygon, any winding, convex or not.
struct Polygon {
    std::vector<Vector2> points;
    float Distance(float x, float y) const {
        const size_t n = points.size();
        if (n < 3) return 1e30f;
        float d = 1e30f;
        bool inside = false;
        const Vector2* v = points.data();
        for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y, wx = x - v[i].x, wy = y - v[i].y;
            const float ee = ex * ex + ey * ey;
            const float h = ee > 0 ? Clamp01f((wx * ex + wy * ey) / ee) : 0.f;
            const float bx = wx - ex * h, by = wy - ey * h;
            d = std::min(d, bx * bx + by * by);
            // Even-odd crossing test of a ray to the right.
            if ((v[i].y > y) != (v[j].y > y) && ((wx * ey < ex * wy) == (ey > 0))) inside = !inside;
        }
        const float r = std::sqrt(d);
        return inside ? -r : r;
    }
    Rect Bounds() const {
        Rect b{1e30f, 1e30f, -1e30f, -1e30f};
        for (Vector2 p : points) b = b.Union({p.x, p.y, p.x, p.y});
        return b;
    }
};

/// A stroked circular arc from angle a0 to a1 (radians, clockwise on screen since y is down),
/// round caps, total thickness `width`.
struct Arc {
    float cx = 0, cy = 0, radius = 1, a0 = 0, a1 = kPi, width = 4;
    float Distance(float x, float y) const {
        float dx = x - cx, dy = y - cy;
        float a = FastAtan2(dy, dx);
        float mid = (a0 + a1) * 0.5f, half = std::fabs(a1 - a0) * 0.5f;
        float rel = a - mid;
        rel -= 2 * kPi * std::floor(rel / (2 * kPi) + 0.5f);
        if (std::fabs(rel) <= half) return std::fabs(std::sqrt(dx * dx + dy * dy) - radius) - width * 0.5f;
        float ea = rel > 0 ? mid + half : mid - half;
        float ex = cx + std::cos(ea) * radius - x, ey = cy + std::sin(ea) * radius - y;
        return std::sqrt(ex * ex + ey * ey) - width * 0.5f;
    }
    Rect Bounds() const { return Rect{cx - radius, cy - radius, cx + radius, cy + radius}.Grown(width * 0.5f); }
};

/// The area under a height line y = height(x) (y down, so "below" on screen), between x0 and x1.
/// The distance is vertical, which is enough for the gentle hills and waves it draws.
template <class Height>
struct Below {
    static constexpr bool kNoSkip = true;   // vertical distance: not bounded along a row
    Height height;
    float x0 = 0, x1 = 0, top = 0, bottom = 0;   // top: the smallest y the line reaches
    float Distance(float x, float y) const {
        float d = height(x) - y;
        float side = std::max(x0 - x, x - x1);
        return std::max(d, side);
    }
    Rect Bounds() const { return {x0, top, x1, bottom}; }
};
template <class Height>
Below<Height> MakeBelow(Height h, float x0, float x1, float top, float bottom) {
    return Below<Height>{std::move(h), x0, x1, top, bottom};
}

// ---------------------------------------------------------------------------------------------
// Combinators

template <class S> struct Moved {
    S s; float dx = 0, dy = 0;
    float Distance(float x, float y) const { return s.Distance(x - dx, y - dy); }
    Rect Bounds() const { return s.Bounds().Moved(dx, dy); }
};

/// Grows (positive) or shrinks (negative) a shape by a distance, rounding its corners.
template <class S> struct Grown {
    S s; float by = 0;
    float Distance(float x, float y) const { return s.Distance(x, y) - by; }
    Rect Bounds() const { return s.Bounds().Grown(std::max(by, 0.f)); }
};

/// A band of `width` centred on the shape's edge, as a fillable shape.
template <class S> struct Outline {
    S s; float width = 1;
    float Distance(float x, float y) const { return std::fabs(s.Distance(x, y)) - width * 0.5f; }
    Rect Bounds() const { return s.Bounds().Grown(width * 0.5f); }
};

template <class A, class B> struct Union {
    A a; B b;
    float Distance(float x, float y) const { return std::min(a.Distance(x, y), b.Distance(x, y)); }
    Rect Bounds() const { return a.Bounds().Union(b.Bounds()); }
};

/// `a` with `b` cut out of it.
template <class A, class B> struct Minus {
    A a; B b;
    float Distance(float x, float y) const { return std::max(a.Distance(x, y), -b.Distance(x, y)); }
    Rect Bounds() const { return a.Bounds(); }
};

/// Where both shapes are: the way to clip a highlight to a body.
template <class A, class B> struct Both {
    A a; B b;
    float Distance(float x, float y) const { return std::max(a.Distance(x, y), b.Distance(x, y)); }
    Rect Bounds() const { return a.Bounds().Intersect(b.Bounds()); }
};

/// A shape turned by `angle` radians around (cx, cy).
template <class S> struct Rotated {
    S s; float cx = 0, cy = 0, c = 1, sn = 0;   // cosine and sine of the angle
    float Distance(float x, float y) const {
        float dx = x - cx, dy = y - cy;
        return s.Distance(cx + dx * c + dy * sn, cy - dx * sn + dy * c);
    }
    Rect Bounds() const {
        Rect b = s.Bounds();
        float rx = std::max(std::fabs(b.x0 - cx), std::fabs(b.x1 - cx));
        float ry = std::max(std::fabs(b.y0 - cy), std::fabs(b.y1 - cy));
        float r = std::sqrt(rx * rx + ry * ry);
        return {cx - r, cy - r, cx + r, cy + r};
    }
};

template <class S> Moved<S> Move(S s, float dx, float dy) { return {std::move(s), dx, dy}; }
template <class S> Grown<S> Grow(S s, float by) { return {std::move(s), by}; }
template <class S> Outline<S> Ring(S s, float width) { return {std::move(s), width}; }
template <class A, class B> Union<A, B> Or(A a, B b) { return {std::move(a), std::move(b)}; }
template <class A, class B> Minus<A, B> Cut(A a, B b) { return {std::move(a), std::move(b)}; }
template <class A, class B> Both<A, B> And(A a, B b) { return {std::move(a), std::move(b)}; }
template <class S> Rotated<S> Turn(S s, float cx, float cy, float angle) {
    return {std::move(s), cx, cy, std::cos(angle), std::sin(angle)};
}

// ---------------------------------------------------------------------------------------------
// Polygon makers

/// A star of `points` tips between radii rInner and rOuter; the first tip points at `rotation`
/// radians from straight up.
inline Polygon Star(float cx, float cy, float rOuter, float rInner, int points, float rotation = 0) {
    Polygon p;
    for (int i = 0; i < points * 2; ++i) {
        float a = rotation + float(i) * kPi / float(points);
        float r = (i % 2 == 0) ? rOuter : rInner;
        p.points.push_back({cx + std::sin(a) * r, cy - std::cos(a) * r});
    }
    return p;
}

/// A regular polygon with a corner pointing at `rotation` radians from straight up.
inline Polygon RegularPolygon(float cx, float cy, float r, int sides, float rotation = 0) {
    Polygon p;
    for (int i = 0; i < sides; ++i) {
        float a = rotation + float(i) * 2 * kPi / float(sides);
        p.points.push_back({cx + std::sin(a) * r, cy - std::cos(a) * r});
    }
    return p;
}

// ---------------------------------------------------------------------------------------------
// Baked distances

/// A shape's distances sampled once per pixel over its bounds (plus a margin), then read back
/// with bilinear filtering. Layered effects (shadow, outline, face, lip, gloss) read one costly
/// shape five to seven times at small offsets; baking turns each read into a lookup.
struct DistanceGrid {
    int x0 = 0, y0 = 0, w = 0, h = 0;   // the sampled pixel block
    std::vector<float> d;                // distances at pixel centres
    Rect bounds;                         // the shape's own bounds

    float Distance(float x, float y) const {
        float gx = x - float(x0) - 0.5f, gy = y - float(y0) - 0.5f;
        if (gx >= 0 && gy >= 0 && gx < float(w - 1) && gy < float(h - 1)) {
            const int ix = int(gx), iy = int(gy);
            const float tx = gx - float(ix), ty = gy - float(iy);
            const float* r0 = &d[size_t(iy) * size_t(w) + size_t(ix)];
            const float* r1 = r0 + w;
            return Lerp(Lerp(r0[0], r0[1], tx), Lerp(r1[0], r1[1], tx), ty);
        }
        // Outside the block: distance to the block plus the value at its edge (an upper bound
        // that keeps shadows and glows monotonic).
        float cx = std::clamp(gx, 0.f, float(w - 1)), cy = std::clamp(gy, 0.f, float(h - 1));
        float out = std::sqrt((gx - cx) * (gx - cx) + (gy - cy) * (gy - cy));
        int ix = std::min(int(cx), w - 2), iy = std::min(int(cy), h - 2);
        float tx = cx - float(ix), ty = cy - float(iy);
        const float* r0 = &d[size_t(iy) * size_t(w) + size_t(ix)];
        const float* r1 = r0 + w;
        return Lerp(Lerp(r0[0], r0[1], tx), Lerp(r1[0], r1[1], tx), ty) + out;
    }
    Rect Bounds() const { return bounds; }
};

/// Distances closer to the edge than this are always evaluated exactly when baking.
constexpr float kBakeExactBand = 3.5f;

template <class S>
DistanceGrid Bake(const S& s, float margin) {
    DistanceGrid g;
    g.bounds = s.Bounds();
    const Rect b = g.bounds.Grown(margin + 1);
    g.x0 = int(std::floor(b.x0));
    g.y0 = int(std::floor(b.y0));
    g.w = std::max(2, int(std::ceil(b.x1)) - g.x0);
    g.h = std::max(2, int(std::ceil(b.y1)) - g.y0);
    g.d.resize(size_t(g.w) * size_t(g.h));
    const int w = g.w, h = g.h;
    float* d = g.d.data();
    auto exact = [&](int x, int y) { return s.Distance(float(g.x0 + x) + 0.5f, float(g.y0 + y) + 0.5f); };
    // A distance changes by at most one per pixel, so away from the edge the midpoint of two
    // samples two pixels apart is within a pixel of the truth, which the soft layers (shadow,
    // gloss) cannot show. Near the edge, where anti-aliasing needs it exact, it is evaluated.
    auto mid = [&](float a, float c, int x, int y) {
        const float m = (a + c) * 0.5f;
        return std::fabs(m) < kBakeExactBand ? exact(x, y) : m;
    };
    for (int y = 0; y < h; y += 2)
        for (int x = 0; x < w; x += 2) d[size_t(y) * size_t(w) + size_t(x)] = exact(x, y);
    for (int y = 0; y < h; y += 2)
        for (int x = 1; x < w; x += 2) {
            float* p = d + size_t(y) * size_t(w) + size_t(x);
            *p = x + 1 < w ? mid(p[-1], p[1], x, y) : exact(x, y);
        }
    for (int y = 1; y < h; y += 2)
        for (int x = 0; x < w; ++x) {
            float* p = d + size_t(y) * size_t(w) + size_t(x);
            *p = y + 1 < h ? mid(p[-w], p[w], x, y) : exact(x, y);
        }
    return g;
}
