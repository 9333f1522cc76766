/*
 * Stores local values alone and works out world position, rotation and scale on demand by walking
 * up the parent chain, so moving a parent moves its descendants without an update pass. The world
 * setters go the other way, converting the wanted world value into the parent's space before
 * storing it. SetParent joins the two: it reads the world values, changes the links on both sides,
 * then solves for new local values.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
    localRotation_ = parent_ ? parent_->rotation().Inverse() * q : q;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::Rotate(Vector3 axis, float degrees) {
    // The new turn is multiplied on the left of the world rotation, which makes the axis a world
    // axis.
    SetRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then move: (1,0,0) with scale 2, a 90 degree turn about z and position
    // (5,0,0) becomes (2,0,0), (0,2,0), then (5,2,0).
    Vector3 p = localRotation_ * Vector3::Scale(local, localScale_) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vector3 d = localRotation_.Inverse() * (p - localPosition_);
    // An axis scaled to zero has no inverse; its coordinate comes back as 0 instead of infinity.
    auto safe = [](float s) { return std::abs(s) < 1e-12f ? 0.f : 1.f / s; };
    return {d.x * safe(localScale_.x), d.y * safe(localScale_.y), d.z * safe(localScale_.z)};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (Transform* p = parent; p; p = p->parent_) {
        if (p == this) return;  // would make a cycle
    }
    // Read before the links change, because these values are computed through the old parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    owner_.RefreshActiveInHierarchy();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // World scale 6 under a parent scale of 2 gives local 3; under a near-zero parent scale
        // the world value is kept as the local one.
        auto div = [](float a, float b) { return std::abs(b) < 1e-12f ? a : a / b; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
}

Transform* Transform::Find(const std::string& name) const {
    for (Transform* c : children_) {
        if (c->gameObject().name() == name) return c;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* p = this; p; p = p->parent_) {
        if (p == &other) return true;
    }
    return false;
}

}  // namespace engine
