// Paints for the ArtCanvas: a colour at a point, solid or as a linear or radial gradient.
#pragma once
#include <cmath>
#include <initializer_list>
#include "content/art/ArtCanvas.h"

/// Up to four colour stops along 0…1, evenly spaced unless positions are given.
struct Stops {
    int count = 0;
    float at[4] = {};
    Rgba colour[4] = {};

    Stops() = default;
    Stops(std::initializer_list<Rgba> colours) {
        for (const Rgba& c : colours) {
            if (count == 4) break;
            colour[count++] = c;
        }
        for (int i = 0; i < count; ++i) at[i] = count > 1 ? float(i) / float(count - 1) : 0.f;
    }
    Rgba Sample(float t) const {
        if (count == 0) return {};
        if (t <= at[0]) return colour[0];
        for (int i = 1; i < count; ++i)
            if (t < at[i]) return colour[i - 1].Mix(colour[i], (t - at[i - 1]) / (at[i] - at[i - 1]));
        return colour[count - 1];
    }
};

struct Solid {
    Rgba c;
    Rgba operator()(float, float) const { return c; }
    bool RowConstant() const { return true; }
};

/// From (x0, y0) at t = 0 to (x1, y1) at t = 1, constant across.
struct Linear {
    float x0 = 0, y0 = 0, kx = 0, ky = 0;
    Stops stops;
    Linear(float ax, float ay, float bx, float by, Stops s) : x0(ax), y0(ay), stops(s) {
        float dx = bx - ax, dy = by - ay, dd = dx * dx + dy * dy;
        if (dd > 0) { kx = dx / dd; ky = dy / dd; }
    }
    Rgba operator()(float x, float y) const { return stops.Sample((x - x0) * kx + (y - y0) * ky); }
    bool RowConstant() const { return kx == 0; }
};

/// Top-to-bottom gradient, the most common case.
inline Linear Vertical(float y0, float y1, Stops s) { return Linear(0, y0, 0, y1, s); }

/// From the centre at t = 0 to radius r at t = 1.
struct Radial {
    float cx = 0, cy = 0, inv = 1;
    Stops stops;
    Radial(float x, float y, float r, Stops s) : cx(x), cy(y), inv(r > 0 ? 1 / r : 1), stops(s) {}
    Rgba operator()(float x, float y) const {
        float dx = x - cx, dy = y - cy;
        return stops.Sample(std::sqrt(dx * dx + dy * dy) * inv);
    }
};
