/*
 * Represents rotations as unit quaternions, with the vector part in x, y, z and the half-angle
 * cosine in w. AngleAxis is the base that Euler and the half-turn case of FromToRotation build on,
 * and products chain rotations with the right-hand one applied first. Since q and -q are the same
 * rotation, Slerp, Angle and the equality test all allow for a negative dot product.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    // A quaternion holds half the angle: 90 degrees about z gives (0, 0, 0.707, 0.707).
    float h = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // Applied z, then x, then y (the usual game-engine order).
    return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized(), b = to.Normalized();
    float d = Vector3::Dot(a, b);
    if (d >= 1.f - 1e-6f) return identity();
    if (d <= -1.f + 1e-6f) {
        // Opposite vectors have a zero cross product, so some perpendicular axis is needed.
        // Crossing with x works unless the vector lies along x, and then y is used.
        Vector3 axis = Vector3::Cross({1, 0, 0}, a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross({0, 1, 0}, a);
        return AngleAxis(180.f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin and 1 + d is 1 + cos, which is the half-angle quaternion up
    // to scale. From x to y this is (0, 0, 1, 1), normalised to (0, 0, 0.707, 0.707).
    Quaternion q{c.x, c.y, c.z, 1.f + d};
    return q.Normalized();
}

Quaternion Quaternion::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-9f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w,
            w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    // Expands q * v * inverse(q) without two full products; it holds for unit quaternions only.
    Vector3 t = Vector3::Cross(u, v) * 2.f;
    return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // Flipping one sign keeps the rotation but takes the shorter arc.
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    // Nearly equal rotations would divide by a sine close to zero, so they are blended linearly
    // and normalised.
    if (d > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}.Normalized();
    }
    float th = std::acos(d), s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    // Rounding can push the dot product just above 1, where acos would return NaN.
    return 2.f * std::acos(std::min(d, 1.f)) * Mathf::Rad2Deg;
}

static float Wrap360(float deg) {
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 below.
    float r = std::fmod(deg, 360.f);
    return r < 0 ? r + 360.f : r;
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): q = Ry * Rx * Rz.
    float sinx = 2.f * (w * x - y * z);
    sinx = Mathf::Clamp(sinx, -1.f, 1.f);
    float ex = std::asin(sinx);
    float ey, ez;
    if (std::fabs(sinx) < 0.9999f) {
        ey = std::atan2(2.f * (w * y + x * z), 1.f - 2.f * (x * x + y * y));
        ez = std::atan2(2.f * (w * z + x * y), 1.f - 2.f * (x * x + z * z));
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same axis and cannot be told
        // apart, so z is set to 0 and y takes the whole turn.
        ey = std::atan2(-2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z));
        ez = 0;
    }
    return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

bool operator==(Quaternion a, Quaternion b) {
    // For unit quaternions the tolerance treats rotations less than about 0.16 degrees apart as
    // equal.
    return std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) > 1.f - 1e-6f;
}

}  // namespace engine
