#pragma once
#include "engine/math/Vector3.h"

namespace engine {

/// Unit quaternion rotation (w + xi + yj + zk).
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    /// Rotation of `degrees` about `axis` (right-handed, counter-clockwise seen from +axis).
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// Rotation about z by `degrees` (the 2D rotation of sprites on the screen plane).
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    /// The smallest rotation taking direction `from` to direction `to`.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static float Angle(Quaternion a, Quaternion b);

    Quaternion operator*(Quaternion o) const;
    Vector3 operator*(Vector3 v) const;
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    /// Euler angles in degrees (z is the screen-plane angle), each in [0, 360).
    Vector3 EulerAngles() const;
    Quaternion Normalized() const;
};

bool operator==(Quaternion a, Quaternion b);

}  // namespace engine
