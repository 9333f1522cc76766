/*
 * Stateless shortcuts over a transform's getters and setters, plus small numeric helpers.
 * Transforms are read as a whole vector, changed in one part and written back, so the other
 * components keep their values.
 */
#include "services/PluginExtension.h"

#include <cmath>
#include <numbers>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

using engine::Transform;
using engine::Vector3;

// These three work on the world position, the SetLocal ones on the position relative to the
// parent; the two differ as soon as the parent is moved, turned or scaled.
void PluginExtension::SetX(Transform& t, float x) { Vector3 p = t.position(); p.x = x; t.SetPosition(p); }
void PluginExtension::SetY(Transform& t, float y) { Vector3 p = t.position(); p.y = y; t.SetPosition(p); }
void PluginExtension::SetZ(Transform& t, float z) { Vector3 p = t.position(); p.z = z; t.SetPosition(p); }
void PluginExtension::SetLocalX(Transform& t, float x) { Vector3 p = t.localPosition(); p.x = x; t.SetLocalPosition(p); }
void PluginExtension::SetLocalY(Transform& t, float y) { Vector3 p = t.localPosition(); p.y = y; t.SetLocalPosition(p); }
void PluginExtension::SetLocalZ(Transform& t, float z) { Vector3 p = t.localPosition(); p.z = z; t.SetLocalPosition(p); }
void PluginExtension::MoveLocalX(Transform& t, float dx) { MoveLocalXYZ(t, dx, 0, 0); }
void PluginExtension::MoveLocalY(Transform& t, float dy) { MoveLocalXYZ(t, 0, dy, 0); }
void PluginExtension::MoveLocalZ(Transform& t, float dz) { MoveLocalXYZ(t, 0, 0, dz); }
// Adds to the current local position, so repeated calls accumulate, unlike the Set methods. The
// single-axis moves pass zero for the other two axes.
void PluginExtension::MoveLocalXYZ(Transform& t, float dx, float dy, float dz) {
    t.SetLocalPosition(t.localPosition() + Vector3{dx, dy, dz});
}
void PluginExtension::SetLocalScaleX(Transform& t, float x) { Vector3 s = t.localScale(); s.x = x; t.SetLocalScale(s); }
void PluginExtension::SetLocalScaleY(Transform& t, float y) { Vector3 s = t.localScale(); s.y = y; t.SetLocalScale(s); }
void PluginExtension::SetLocalScaleZ(Transform& t, float z) { Vector3 s = t.localScale(); s.z = z; t.SetLocalScale(s); }

void PluginExtension::SetPosition2D(Transform& t, Vector3 target) {
    t.SetPosition({target.x, target.y, t.position().z});
}

void PluginExtension::Times(int count, const std::function<void()>& action) {
    for (int i = 0; i < count; ++i) action();
}

// Only the x and y distances count; a difference in depth is ignored. When the target lies at the
// same x and y, atan2(0, 0) is 0 and the result is angle - 90.
void PluginExtension::LookAt2D(Transform& t, Vector3 target, float angle) {
    const Vector3 d = target - t.position();
    const float deg = std::atan2(d.y, d.x) * 180.f / std::numbers::pi_v<float>;
    // atan2 measures from the x axis while the up axis starts at 90 degrees, hence the - 90. A
    // target straight above gives 90 - 90 = 0, one to the right 0 - 90 = -90.
    t.SetRotation(engine::Quaternion::Euler(0, 0, deg + angle - 90.f));
}

void PluginExtension::LookAt2D(Transform& t, const Transform& target, float angle) {
    LookAt2D(t, target.position(), angle);
}

float PluginExtension::Delta(float number, float delta) {
    // The absolute value keeps the lower bound below the upper one when delta is negative.
    const float span = std::fabs(delta);
    return number + engine::Random::Range(-span, span);
}

float PluginExtension::DeltaPercent(float number, float percent) {
    // percent is a fraction, not a number out of 100: 200 with 0.1 gives a span of 20, so 180 to
    // 220.
    const float span = std::fabs(number * percent);
    return number + engine::Random::Range(-span, span);
}
