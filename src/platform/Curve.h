// Settings that vary over a parameter: a curve of numbers and a gradient of colours, both keys
// joined by straight lines. Effects sample them with time or with a 0…1 position.
#pragma once
#include <cmath>
#include <vector>
#include "platform/Math.h"

/// Numbers over time. Before the first key it holds the first value; after the last it holds
/// the last value, or starts again from the first key when `loopAfterLastKey` is set.
struct Curve {
    struct Key { float time; float value; };
    std::vector<Key> keys;          ///< sorted by time
    bool loopAfterLastKey = false;

    /// (0, v) to (1, v).
    static Curve Constant(float v) { return Curve{{{0, v}, {1, v}}}; }

    float Evaluate(float t) const {
        if (keys.empty()) return 0;
        const float first = keys.front().time, last = keys.back().time;
        if (loopAfterLastKey && t > last && last > first) t = first + std::fmod(t - first, last - first);
        if (!(t > first)) return keys.front().value;   // NaN too
        if (t >= last) return keys.back().value;
        size_t i = 1;
        while (keys[i].time < t) ++i;
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        float span = b.time - a.time;
        return span > 0 ? Lerp(a.value, b.value, (t - a.time) / span) : b.value;
    }
};

/// Colours over 0…1, all four channels blended; positions outside 0…1 take the nearer end.
struct Gradient {
    struct Key { float time; Colour colour; };
    std::vector<Key> keys;          ///< sorted by time

    Colour Evaluate(float t) const {
        if (keys.empty()) return Colour::White();
        if (!(t > keys.front().time)) return keys.front().colour;
        if (t >= keys.back().time) return keys.back().colour;
        size_t i = 1;
        while (keys[i].time < t) ++i;
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        float span = b.time - a.time;
        float k = span > 0 ? (t - a.time) / span : 1.f;
        return {Lerp(a.colour.r, b.colour.r, k), Lerp(a.colour.g, b.colour.g, k), Lerp(a.colour.b, b.colour.b, k),
                Lerp(a.colour.a, b.colour.a, k)};
    }
};
