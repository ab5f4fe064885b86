// The shapes of partly filled UI images (gauges, timers) as triangles in the unit square.
//
// Points are (u, v) in 0…1 from the image's bottom-left corner; the renderer stretches them over
// the element's rectangle and uses the same (u, 1 − v) as texture coordinates, so the picture is
// cut, never squeezed. Horizontal fills grow from the left, vertical ones from the bottom, and
// radial ones sweep clockwise from twelve o'clock around the centre (a countdown ring). The
// amount is clamped to 0…1 and a NaN draws nothing, whatever the caller computed.
#pragma once
#include <vector>
#include "platform/Math.h"
#include "platform/Ui.h"

class FillGeometry {
public:
    /// Three points per triangle; empty when nothing is filled.
    static std::vector<Vector2> Triangles(FillMethod method, float amount);
    /// Sum of the triangles' areas (1 = the whole image), for checks.
    static float Area(const std::vector<Vector2>& triangles);
    /// The amount actually drawn: 0…1, NaN → 0.
    static float Clamp(float amount) { return amount == amount ? Clamp01(amount) : 0.f; }
};
