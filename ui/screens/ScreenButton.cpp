/*
 * Routes a pointer press to one button and fires onClick if the release also lands inside it. The
 * first button to update in a frame does the hit test for all and leaves the winner in gTarget;
 * the others only compare themselves with it.
 */
#include "ui/screens/ScreenButton.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

namespace {
// The press of this frame is routed once, by the first button to update.
int64_t gRoutedFrame = -1;
engine::Ref<ScreenButton> gTarget;
}  // namespace

bool ScreenButton::Contains(engine::Vector3 w) const {
    engine::Vector3 p = transform().position();
    engine::Vector3 s = transform().lossyScale();
    // Edges count as inside, and the scale's sign is dropped so a mirrored button keeps its area:
    // size 2 at scale -0.5 reaches 0.5 to either side.
    return std::fabs(w.x - p.x) <= size.x * 0.5f * std::fabs(s.x) && std::fabs(w.y - p.y) <= size.y * 0.5f * std::fabs(s.y);
}

ScreenButton* ScreenButton::HitTest(engine::Vector2 screen) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return nullptr;
    engine::Vector3 w = cam->ScreenToWorldPoint(screen);
    ScreenButton* best = nullptr;
    for (ScreenButton* b : engine::Scene::current().FindObjectsOfType<ScreenButton>()) {
        if (!b->interactable || !b->enabled || !b->Contains(w)) continue;
        // The smaller z wins, and on equal z the later one in the list, because of `<=`.
        if (!best || b->transform().position().z <= best->transform().position().z) best = b;
    }
    return best;
}

bool ScreenButton::IsPointerOverButton() { return HitTest(engine::Input::pointerPosition()) != nullptr; }

void ScreenButton::Update() {
    if (gRoutedFrame != engine::Time::frameCount()) {
        gRoutedFrame = engine::Time::frameCount();
        // A press that hits nothing stores null, so an old target cannot react to it.
        if (engine::Input::pointerPressed()) gTarget = HitTest(engine::Input::pointerPosition());
    }
    if (engine::Input::pointerPressed() && gTarget.get() == this) {
        pressed_ = true;
        SetPressedLook(true);
    }
    // Checked after the press, so a press and release within one frame still click.
    if (pressed_ && engine::Input::pointerReleased()) {
        pressed_ = false;
        SetPressedLook(false);
        engine::Camera* cam = engine::Camera::main();
        bool inside = cam && Contains(cam->ScreenToWorldPoint(engine::Input::pointerPosition()));
        if (inside && interactable) onClick.Raise();
    }
}

void ScreenButton::SetPressedLook(bool on) {
    if (on) {
        restScale_ = transform().localScale();
        transform().SetLocalScale(restScale_ * 0.93f);
    } else {
        transform().SetLocalScale(restScale_);
    }
    for (auto* sr : gameObject().GetComponentsInChildren<engine::SpriteRenderer>()) {
        // 1 / 0.8 = 1.25 undoes the darkening: 0.5 goes to 0.4 and back to 0.5. Calls must
        // therefore come in on/off pairs.
        float k = on ? 0.8f : 1.f / 0.8f;
        sr->color = {sr->color.r * k, sr->color.g * k, sr->color.b * k, sr->color.a};
    }
}

void ScreenButton::OnDestroy() {
    if (gTarget.get() == this) gTarget.reset();
}
