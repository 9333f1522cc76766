/*
 * Tests the pointer, converted to world coordinates by the main camera, against each button's
 * rectangle, both for clicks and for the scene-wide query. Without a main camera no button reacts.
 */
#include "game/shooter/HudButton.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"

namespace {
bool PointerWorld(engine::Vector3& out) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    out = cam->ScreenToWorldPoint(engine::Input::pointerPosition());
    return true;
}
}  // namespace

bool HudButton::Contains(engine::Vector3 w) const {
    engine::Vector3 c = transform().position();
    return std::fabs(w.x - c.x) <= halfSize.x && std::fabs(w.y - c.y) <= halfSize.y;
}

bool HudButton::IsPointerOverAny() {
    if (!engine::Scene::hasCurrent()) return false;
    engine::Vector3 w;
    if (!PointerWorld(w)) return false;
    for (HudButton* b : engine::Scene::current().FindObjectsOfType<HudButton>())
        if (b->enabled && b->Contains(w)) return true;
    return false;
}

void HudButton::Update() {
    engine::Vector3 w;
    if (!PointerWorld(w)) return;
    using engine::Input;
    // The press is tested before the release, so a tap that does both in one frame still counts.
    if (Input::pointerPressed() && Contains(w)) pressed_ = true;
    if (pressed_ && Input::pointerReleased()) {
        // Cleared wherever the release falls, so dragging off a button cancels the click.
        pressed_ = false;
        if (Contains(w) && onClick) onClick();
    }
}
