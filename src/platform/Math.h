// Small value types of the engine layer: 2D/3D vectors and colours, in world units unless noted.
#pragma once
#include <cmath>

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vector2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    /// Unit length; a vector too short to have a direction (below 1e-5) becomes zero.
    Vector3 Normalized() const {
        float l = Length();
        return l > 1e-5f ? Vector3{x / l, y / l, z / l} : Vector3{};
    }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    /// From a to b by t, with t clamped to 0…1.
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
};

/// A 3D orientation as a unit quaternion. The screen plane is x (right), y (up); z points into
/// the screen, away from the camera. Angles are degrees; Euler angles turn about z, then x, then y.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion Identity() { return {}; }
    constexpr bool operator==(const Quaternion&) const = default;

    /// A turn of `degrees` about `axis` (any length but zero), counter-clockwise seen from its tip.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// Turns of e.z about z, then e.x about x, then e.y about y, degrees.
    static Quaternion Euler(Vector3 degrees);
    /// This turn after `o` has turned (o first, then this).
    constexpr Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    /// `v` turned by this orientation.
    Vector3 Rotate(Vector3 v) const;
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }   // of a unit quaternion
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// Unit length; a zero quaternion becomes the identity.
    Quaternion Normalized() const;
    /// Normalised linear interpolation from a towards b by t (clamped to 0…1), along the shorter
    /// of the two arcs (q and −q are the same orientation).
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    /// The angle of the turn from a to b, 0…180 degrees.
    static float Angle(Quaternion a, Quaternion b);
    /// A uniformly distributed orientation from three uniform numbers in [0, 1).
    static Quaternion FromUniform(float u1, float u2, float u3);
};

/// A colour with components 0…1.
struct Colour {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Colour&) const = default;
    static constexpr Colour White() { return {1, 1, 1, 1}; }
    static constexpr Colour Red() { return {1, 0, 0, 1}; }
    static constexpr Colour Clear() { return {1, 1, 1, 0}; }
    /// From 0xRRGGBB and an alpha 0…1.
    static constexpr Colour Hex(unsigned rgb, float alpha = 1) {
        return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, alpha};
    }
};

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.f;
constexpr float kRadToDeg = 180.f / kPi;

/// NaN becomes 0, so a broken health never reaches a gauge.
inline float Clamp01(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

inline Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    t = Clamp01(t);
    return {::Lerp(a.x, b.x, t), ::Lerp(a.y, b.y, t), ::Lerp(a.z, b.z, t)};
}

inline Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    float h = degrees * kDegToRad * 0.5f, s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

inline Quaternion Quaternion::Euler(Vector3 d) {
    return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

inline Vector3 Quaternion::Rotate(Vector3 v) const {
    // v + 2w(u × v) + 2u × (u × v), u the vector part: no trigonometry, exact for unit quaternions.
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.f;
    return v + t * w + Vector3::Cross(u, t);
}

inline Quaternion Quaternion::Normalized() const {
    float l = std::sqrt(Dot(*this, *this));
    if (!(l > 1e-12f)) return Identity();
    return {x / l, y / l, z / l, w / l};
}

inline Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Clamp01(t);
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{::Lerp(a.x, b.x, t), ::Lerp(a.y, b.y, t), ::Lerp(a.z, b.z, t), ::Lerp(a.w, b.w, t)}.Normalized();
}

inline float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::fabs(Dot(a.Normalized(), b.Normalized()));
    return d >= 1 ? 0.f : 2.f * std::acos(d) * kRadToDeg;
}

inline Quaternion Quaternion::FromUniform(float u1, float u2, float u3) {
    // Shoemake's method: uniform over the sphere of unit quaternions.
    float a = std::sqrt(1 - u1), b = std::sqrt(u1);
    float t2 = 2 * kPi * u2, t3 = 2 * kPi * u3;
    return {a * std::sin(t2), a * std::cos(t2), b * std::sin(t3), b * std::cos(t3)};
}
