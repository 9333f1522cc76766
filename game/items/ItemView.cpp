/*
 * Animates a pickup's sprites from its age. Start notes the birth time and runs LateUpdate at
 * once, so the item is first shown at scale 0 and not at full size. LateUpdate then works out
 * scale and alpha afresh on each run and applies them to whichever of the three refs are set.
 */
#include "game/items/ItemView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

namespace {
constexpr float TAU = 6.2831853f;
}

void ItemView::Start() {
    born_ = engine::Time::now();
    LateUpdate();
}

void ItemView::LateUpdate() {
    const float age = engine::Time::now() - born_;
    // Pop: from nothing past full size and back.
    float scale = 1;
    if (age < POP_TIME) {
        // Reaches 1.2 at 0.245 s, then falls to 1 at 0.35 s, joining the constant scale without a
        // jump.
        const float t = age / POP_TIME;
        scale = t < 0.7f ? 1.2f * (t / 0.7f) : 1.2f - 0.2f * ((t - 0.7f) / 0.3f);
    }
    const float left = life - age;
    float alpha = 1;
    if (left < WARN_TIME) {
        // Blinks twice a second at first, five times at the end, and fades under the blinking.
        const float u = 1 - std::max(left, 0.f) / WARN_TIME;
        const float rate = 2 + 3 * u;
        const float blink = 0.5f + 0.5f * std::cos(age * TAU * rate);
        alpha = (1 - 0.6f * u) * (0.35f + 0.65f * blink);
        scale *= 1 - 0.15f * u;
    }
    if (look) {
        look->transform().SetLocalPosition({0, 0.05f * std::sin(age * TAU / 1.6f), 0});
        look->transform().SetLocalScale({scale, scale, 1});
    }
    if (lookSprite) lookSprite->color.a = alpha;
    if (glow) {
        const float pulse = 0.5f + 0.5f * std::sin(age * TAU / 1.1f);
        glow->color.a = alpha * (0.35f + 0.45f * pulse);
        const float g = scale * (1.0f + 0.12f * pulse);
        glow->transform().SetLocalScale({g, g, 1});
    }
}
