/*
 * Turns pointer events into a pressed or disabled look and a click into Press. The handlers for
 * down, up, enter and exit only set flags; Update reads them each time and eases two amounts
 * between 0 and 1, from which it writes the scale and tint to the RectTransform.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::Awake() {
    RectTransform::Of(gameObject());
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // Starts at this object, so a CanvasGroup beside the Selectable counts too; a disabled group
    // is passed over.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled && !g->interactable) return false;
    }
    return true;
}

void Selectable::Update() { ApplyLook(Time::unscaledDeltaTime()); }

void Selectable::ApplyLook(float dt) {
    // A fade of 0.08 s and a frame of 0.016 s give a step of 0.2, about five frames for a full
    // change. Without a fade the look switches at once.
    const float step = fadeDuration > 0 ? dt / fadeDuration : 1;
    const bool interactable = IsInteractable();
    press_ = Mathf::MoveTowards(press_, isPressed() && interactable ? 1.f : 0.f, step);
    disable_ = Mathf::MoveTowards(disable_, interactable ? 0.f : 1.f, step);
    RectTransform& r = RectTransform::Of(gameObject());
    r.drawScale = Mathf::LerpUnclamped(1, pressedScale, press_);
    auto mix = [](float a, float b, float t) { return a + (b - a) * t; };
    Color c{mix(1, pressedTint.r, press_), mix(1, pressedTint.g, press_), mix(1, pressedTint.b, press_),
            mix(1, pressedTint.a, press_)};
    c = {c.r * mix(1, disabledTint.r, disable_), c.g * mix(1, disabledTint.g, disable_),
         c.b * mix(1, disabledTint.b, disable_), c.a * mix(1, disabledTint.a, disable_)};
    r.drawTint = c;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    down_ = true;
    // A press implies being over the object, even if no enter event came first.
    inside_ = true;
}

void Selectable::OnPointerUp(const PointerEventData&) { down_ = false; }

void Selectable::OnPointerEnter(const PointerEventData&) { inside_ = true; }

void Selectable::OnPointerExit(const PointerEventData&) { inside_ = false; }

void Selectable::OnPointerClick(const PointerEventData&) {
    if (IsInteractable() && isActiveAndEnabled()) Press();
}

}  // namespace engine
