/*
 * Turns a collider's local shape and transform into a world-space centre and size, and measures
 * the signed gap between two volumes. Colliders and bodies register with their scene's physics
 * world in Awake. The free separation functions take plain numbers, so the virtual methods and the
 * world's contact search share the same arithmetic.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Collider::Awake() { scene().physics().Add(*this); }
// Nothing to unregister: the world holds a Ref and erases entries whose Ref is empty.
void Collider::OnDestroy() {}

Vector3 Collider::worldCenter() const {
    return center.x == 0 && center.y == 0 && center.z == 0 ? transform().position() : transform().TransformPoint(center);
}

float SphereCollider::worldRadius() const {
    Vector3 s = transform().lossyScale();
    // The largest axis keeps it a sphere: radius 0.5 under scale (2, -3, 1) becomes 1.5.
    float m = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return radius * m;
}

Vector3 SphereCollider::halfExtents() const {
    float r = worldRadius();
    return {r, r, r};
}

Vector3 BoxCollider::worldHalfSize() const {
    Vector3 s = transform().lossyScale();
    return {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f, std::fabs(size.z * s.z) * 0.5f};
}

// Boxes are axis-aligned in world space (rotation is ignored); good enough for trigger zones.
float SeparationSphereBox(Vector3 c, float r, Vector3 bc, Vector3 h) {
    // Distance past the box's faces per axis, 0 within them. With centre (4, 5, 0), radius 1 and a
    // box of half size 1 at the origin, d is (3, 4, 0) and the gap 4.
    Vector3 d{std::max(std::fabs(c.x - bc.x) - h.x, 0.f), std::max(std::fabs(c.y - bc.y) - h.y, 0.f),
              std::max(std::fabs(c.z - bc.z) - h.z, 0.f)};
    return d.Magnitude() - r;
}
float SeparationBoxBox(Vector3 a, Vector3 ha, Vector3 b, Vector3 hb) {
    float gx = std::fabs(a.x - b.x) - ha.x - hb.x;
    float gy = std::fabs(a.y - b.y) - ha.y - hb.y;
    float gz = std::fabs(a.z - b.z) - ha.z - hb.z;
    // Boxes overlap only if all three gaps are negative, so the largest decides. Diagonal gaps of
    // 3 and 4 give 4, not 5.
    return std::max({gx, gy, gz});
}

float SphereCollider::Separation(const Collider& other) const {
    if (auto* s = dynamic_cast<const SphereCollider*>(&other)) {
        return Vector3::Distance(worldCenter(), s->worldCenter()) - worldRadius() - s->worldRadius();
    }
    // Whatever is not a sphere is taken for a box; a third collider type would need its own
    // branch.
    auto& b = static_cast<const BoxCollider&>(other);
    return SeparationSphereBox(worldCenter(), worldRadius(), b.worldCenter(), b.worldHalfSize());
}

float BoxCollider::Separation(const Collider& other) const {
    if (auto* s = dynamic_cast<const SphereCollider*>(&other)) {
        return SeparationSphereBox(s->worldCenter(), s->worldRadius(), worldCenter(), worldHalfSize());
    }
    auto& b = static_cast<const BoxCollider&>(other);
    return SeparationBoxBox(worldCenter(), worldHalfSize(), b.worldCenter(), b.worldHalfSize());
}

void Rigidbody::Awake() { scene().physics().Add(*this); }

}  // namespace engine
