// Small maths for the painters: 3-vectors for sphere shading, a fast angle, hashing and noise.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include "platform/Math.h"

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr float Dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
    Vec3 Normalized() const {
        float l = std::sqrt(x * x + y * y + z * z);
        return l > 0 ? Vec3{x / l, y / l, z / l} : Vec3{0, 0, 1};
    }
};

/// A rotation, rows applied to a column vector.
struct Mat3 {
    Vec3 r0{1, 0, 0}, r1{0, 1, 0}, r2{0, 0, 1};
    Vec3 operator*(Vec3 v) const { return {r0.Dot(v), r1.Dot(v), r2.Dot(v)}; }
    Mat3 operator*(const Mat3& o) const {
        Vec3 c0{o.r0.x, o.r1.x, o.r2.x}, c1{o.r0.y, o.r1.y, o.r2.y}, c2{o.r0.z, o.r1.z, o.r2.z};
        return {{r0.Dot(c0), r0.Dot(c1), r0.Dot(c2)}, {r1.Dot(c0), r1.Dot(c1), r1.Dot(c2)}, {r2.Dot(c0), r2.Dot(c1), r2.Dot(c2)}};
    }
    Mat3 Transposed() const { return {{r0.x, r1.x, r2.x}, {r0.y, r1.y, r2.y}, {r0.z, r1.z, r2.z}}; }
    static Mat3 AboutX(float a) { float c = std::cos(a), s = std::sin(a); return {{1, 0, 0}, {0, c, -s}, {0, s, c}}; }
    static Mat3 AboutY(float a) { float c = std::cos(a), s = std::sin(a); return {{c, 0, s}, {0, 1, 0}, {-s, 0, c}}; }
    static Mat3 AboutZ(float a) { float c = std::cos(a), s = std::sin(a); return {{c, -s, 0}, {s, c, 0}, {0, 0, 1}}; }
};

/// atan2 within 1e-5 rad, several times cheaper than the library's.
inline float FastAtan2(float y, float x) {
    float ax = std::fabs(x), ay = std::fabs(y);
    float mx = ax > ay ? ax : ay, mn = ax > ay ? ay : ax;
    float a = mn / (mx + 1e-20f);
    float s = a * a;
    float r = ((-0.0464964749f * s + 0.15931422f) * s - 0.327622764f) * s * a + a;
    if (ay > ax) r = 1.57079637f - r;
    if (x < 0) r = 3.14159274f - r;
    return y < 0 ? -r : r;
}

inline uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ (seed + 1) * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}
inline float Hash01(int x, int y, uint32_t seed) { return float(Hash(x, y, seed) & 0xFFFFFF) / 16777216.f; }

/// Noise read from a baked tileable table with bilinear filtering: one lookup instead of four
/// hashes per octave. Values 0…1, the coarsest features about one unit across, repeating every
/// 16 units. Make one outside a per-pixel loop and call it inside.
struct NoiseField {
    const float* table = nullptr;
    float ox = 0, oy = 0;   // where this seed reads the table, texels
    static constexpr int kSide = 256;
    static constexpr float kTexelsPerUnit = 16;

    /// `octaves` 1…4: how many octaves are summed (1 is plain value noise).
    NoiseField(uint32_t seed, int octaves);
    float operator()(float x, float y) const {
        x = x * kTexelsPerUnit + ox;
        y = y * kTexelsPerUnit + oy;
        float fx = std::floor(x), fy = std::floor(y);
        float tx = x - fx, ty = y - fy;
        int ix = int(fx) & (kSide - 1), iy = int(fy) & (kSide - 1);
        int jx = (ix + 1) & (kSide - 1), jy = (iy + 1) & (kSide - 1);
        const float* r0 = table + iy * kSide;
        const float* r1 = table + jy * kSide;
        return Lerp(Lerp(r0[ix], r0[jx], tx), Lerp(r1[ix], r1[jx], tx), ty);
    }
};

/// Convenience forms for code outside per-pixel loops.
inline float Noise2(float x, float y, uint32_t seed) { return NoiseField(seed, 1)(x, y); }
inline float Fbm2(float x, float y, uint32_t seed, int octaves) { return NoiseField(seed, octaves)(x, y); }

/// IQ-style five-pointed star distance, y down, first tip straight up; r: tip radius,
/// inner: inner-corner ratio (0.38 classic).
inline float Star5Distance(float px, float py, float r, float inner) {
    const float k1x = 0.809016994f, k1y = -0.587785252f;
    const float k2x = -k1x, k2y = k1y;
    float x = std::fabs(px), y = -py;
    float d1 = std::max(k1x * x + k1y * y, 0.f);
    x -= 2 * d1 * k1x; y -= 2 * d1 * k1y;
    float d2 = std::max(k2x * x + k2y * y, 0.f);
    x -= 2 * d2 * k2x; y -= 2 * d2 * k2y;
    x = std::fabs(x);
    y -= r;
    // From the tip to the inner corner, which sits at inner·r on the mirrored axis.
    const float bax = inner * -k1y * r, bay = (inner * k1x - 1) * r;
    float h = Clamp01(( x * bax + y * bay) / (bax * bax + bay * bay));
    float dx = x - bax * h, dy = y - bay * h;
    float s = (y * bax - x * bay) > 0 ? 1.f : -1.f;
    return std::sqrt(dx * dx + dy * dy) * s;
}

/// Distance to a regular hexagon of inradius r centred on the origin, flat top and bottom.
inline float HexagonDistance(float px, float py, float r) {
    const float kx = -0.866025404f, ky = 0.5f, kz = 0.577350269f;
    float x = std::fabs(px), y = std::fabs(py);
    float d = std::min(kx * x + ky * y, 0.f);
    x -= 2 * d * kx;
    y -= 2 * d * ky;
    x -= std::clamp(x, -kz * r, kz * r);
    y -= r;
    float l = std::sqrt(x * x + y * y);
    return y < 0 ? -l : l;
}
