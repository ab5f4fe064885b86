/*
 * Turns a fill method and an amount into a list of triangles that cover the filled part without
 * overlapping, so that Area can add up their sizes without counting anything twice.
 */
#include "platform/sdl/FillGeometry.h"
#include <algorithm>
#include <cmath>

namespace {
void Quad(std::vector<Vector2>& out, float u0, float v0, float u1, float v1) {
    out.insert(out.end(), {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v0}, {u1, v1}, {u0, v1}});
}

// Where a ray from the centre at `degrees` clockwise from up leaves the unit square.
Vector2 Edge(float degrees) {
    float a = degrees * kDegToRad;
    float dx = std::sin(a), dy = std::cos(a);
    // Stretches the ray until its longer component reaches 0.5, the distance from centre to side.
    // At 45° both components are about 0.707, so t is about 0.707 and the point is the corner (1,
    // 1).
    float t = 0.5f / std::max(std::abs(dx), std::abs(dy));
    return {std::clamp(0.5f + dx * t, 0.f, 1.f), std::clamp(0.5f + dy * t, 0.f, 1.f)};
}
}  // namespace

std::vector<Vector2> FillGeometry::Triangles(FillMethod method, float amount) {
    std::vector<Vector2> out;
    float f = Clamp(amount);
    if (method == FillMethod::None) f = 1;
    if (f <= 0) return out;
    switch (method) {
    case FillMethod::None:
        Quad(out, 0, 0, 1, 1);
        break;
    case FillMethod::Horizontal:
        Quad(out, 0, 0, f, 1);
        break;
    case FillMethod::Vertical:
        Quad(out, 0, 0, 1, f);
        break;
    case FillMethod::Radial360: {
        const Vector2 centre{0.5f, 0.5f};
        float sweep = 360.f * f;
        // The corners sit at 45°, 135°, 225°, 315°: the outline runs through each one passed.
        std::vector<Vector2> rim{Edge(0)};
        // Strictly below the sweep, so a sweep that ends on a corner adds it once. An f of 0.5
        // sweeps 180°: the rim is 0, 45, 135 and 180, which makes three triangles.
        for (float corner = 45; corner < sweep; corner += 90) rim.push_back(Edge(corner));
        rim.push_back(Edge(sweep));
        for (size_t i = 0; i + 1 < rim.size(); ++i) out.insert(out.end(), {centre, rim[i], rim[i + 1]});
        break;
    }
    }
    return out;
}

float FillGeometry::Area(const std::vector<Vector2>& t) {
    float sum = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        Vector2 a = t[i], b = t[i + 1], c = t[i + 2];
        sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return sum;
}
