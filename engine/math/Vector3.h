/*
 * Points, directions and colours are small float structs whose operators return new values; only
 * the compound assignments change their object. Vector3 lengths, distances and equality rest on
 * SqrMagnitude, and the normalising, stepping and angle helpers test for near-zero lengths before
 * they divide. Mathf does similar work on single floats, but its Lerp clamps the factor while
 * Vector3::Lerp does not.
 */
#pragma once
// Value types of the engine's 3D space: x-y is the screen plane, z is depth (smaller z is toward
// the camera). One world unit is 100 interface pixels.
#include <cmath>

namespace engine {

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }

    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector3 Normalized() const {
        float m = Magnitude();
        // A vector no longer than 0.00001 gives the zero vector instead of a division by almost
        // nothing, so the result is not always of length 1.
        return m > 1e-5f ? *this / m : Vector3{};
    }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    // t is not clamped: from x = 0 to x = 10, t = 1.5 gives 15.
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 MoveTowards(Vector3 from, Vector3 to, float maxDelta) {
        Vector3 d = to - from;
        float m = d.Magnitude();
        // Returning `to` itself prevents overshoot and lands exactly. From (0, 0, 0) to (3, 4, 0)
        // with maxDelta 2, m is 5 and the result is (1.2, 1.6, 0). The second test avoids dividing
        // by zero when the points coincide and maxDelta is negative.
        if (m <= maxDelta || m < 1e-9f) return to;
        return from + d / m * maxDelta;
    }
    /// Angle in degrees between two directions (0..180).
    static float Angle(Vector3 a, Vector3 b);
};

// Equality is closeness: the distance between the points is below 0.00001.
inline bool operator==(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-10f; }
// Closeness does not chain: of three points in a row 0.000008 apart, neighbours are equal but the
// ends, 0.000016 apart, are not. Don't use it for hashing or grouping.
inline bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }
inline Vector3 operator*(float s, Vector3 v) { return v * s; }

inline float Vector3::Angle(Vector3 a, Vector3 b) {
    float d = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    // A zero-length direction has no angle; 0 is returned instead of NaN.
    if (d < 1e-15f) return 0;
    float c = Dot(a, b) / d;
    // Rounding can push the cosine just past 1 or -1, where acos would return NaN.
    c = c < -1 ? -1 : (c > 1 ? 1 : c);
    return std::acos(c) * 57.29577951308232f;
}

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    float Magnitude() const { return std::sqrt(x * x + y * y); }
};
inline bool operator==(Vector2 a, Vector2 b) { return (a - b).Magnitude() < 1e-5f; }

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};
// Exact, unlike the vector comparisons: the smallest channel difference counts.
inline bool operator==(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

namespace Mathf {
constexpr float PI = 3.14159265358979f;
constexpr float Deg2Rad = PI / 180.f;
constexpr float Rad2Deg = 180.f / PI;
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0, 1); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
/// Relative tolerance of one part in a million (absolute near zero).
inline bool Approximately(float a, float b) {
    float m = std::fabs(a) > std::fabs(b) ? std::fabs(a) : std::fabs(b);
    // 1000000 and 1000001 match, since their tolerance is about 1. When the larger magnitude is
    // below 0.1, the fixed 0.0000001 takes over.
    return std::fabs(a - b) <= (m * 1e-6f > 1e-7f ? m * 1e-6f : 1e-7f);
}
inline float MoveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
}  // namespace Mathf

}  // namespace engine
