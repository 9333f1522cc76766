#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A trigger volume. Each frame the scene finds the pairs that began or stopped overlapping
/// (from the positions at the end of the last frame) and calls OnTriggerEnter / OnTriggerExit
/// on every component of both objects. Volumes that touch within `kContactOffset` count as
/// touching, and stay in contact until they separate beyond twice that, so exactly touching
/// neighbours never flicker.
class Collider : public Component {
public:
    static constexpr float kContactOffset = 0.005f;

    Vector3 center{};   // local offset of the volume
    bool isTrigger = true;

    void Awake() override;
    void OnDestroy() override;

    Vector3 worldCenter() const;
    /// Half extents of the world-space bounding box.
    virtual Vector3 halfExtents() const = 0;
    /// Surface separation to `other` (negative when overlapping), from the current positions.
    virtual float Separation(const Collider& other) const = 0;

    uint64_t id() const { return id_; }

private:
    friend class PhysicsWorld;
    uint64_t id_ = 0;
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;
    float worldRadius() const;
    Vector3 halfExtents() const override;
    float Separation(const Collider& other) const override;
};

class BoxCollider final : public Collider {
public:
    Vector3 size{1, 1, 1};
    Vector3 worldHalfSize() const;
    Vector3 halfExtents() const override { return worldHalfSize(); }
    float Separation(const Collider& other) const override;
};

/// Surface separations from world-space centres, radii and half extents (negative when
/// overlapping); boxes are axis-aligned.
float SeparationSphereBox(Vector3 center, float radius, Vector3 boxCenter, Vector3 boxHalf);
float SeparationBoxBox(Vector3 a, Vector3 aHalf, Vector3 b, Vector3 bHalf);

/// A simple body: its object moves by `velocity` every frame (after LateUpdate).
class Rigidbody final : public Component {
public:
    Vector3 velocity{};
    bool isKinematic = true;
    void Awake() override;
};

}  // namespace engine
