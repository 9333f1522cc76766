/*
 * Three components that each work out their pose from their own clock alone, not from the previous
 * frame's pose, so errors do not pile up. Advance holds that clock still while a dialog shows, and
 * the motion then resumes where it stopped.
 */
#include "ui/screens/Ambience.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/DialogController.h"
#include "ui/screens/art/ScreenArt.h"

namespace {
// The ambience's own clock: game time that stands still while a dialog is up.
float Advance(float& clock) {
    if (!DialogController::AnyDialogShowing()) clock += engine::Time::deltaTime();
    return clock;
}

// A fixed scatter in [0, 1): the same layout every run.
float Scatter(int i, int salt) {
    // Unsigned overflow wraps by definition, so the result is repeatable. The salt gives one
    // bubble a different value for each of its properties.
    unsigned x = static_cast<unsigned>(i) * 2654435761u + static_cast<unsigned>(salt) * 40503u + 12345u;
    x ^= x >> 15;
    x *= 2246822519u;
    x ^= x >> 13;
    return static_cast<float>(x % 10000u) / 10000.0f;
}
}  // namespace

void RisingBubbles::Start() {
    for (int i = 0; i < count; ++i) {
        // Diameters run from 28 to just under 88. At speed 40 these rise at about 43 and 83 px a
        // second.
        const float d = 28 + 60 * Scatter(i, 1);
        auto& o = gameObject().scene().CreateObject("bubble", &transform());
        auto& img = o.AddComponent<engine::Image>();
        img.sprite = ScreenArt::Bubble(d, i);
        img.raycastTarget = false;
        auto& rt = engine::RectTransform::Of(o);
        rt.SetSize(d, d);
        // Small bubbles rise slower: they read as farther away.
        bubbles_.push_back({rt, (Scatter(i, 2) - 0.5f) * width, Scatter(i, 3) * height, speed * (0.6f + d / 60),
                            10 + 20 * Scatter(i, 4), 6.2832f * Scatter(i, 5)});
    }
    // Puts the bubbles in place at once instead of leaving them at their default position until an
    // Update.
    Place(clock_);
}

void RisingBubbles::Update() { Place(Advance(clock_)); }

void RisingBubbles::Place(float t) {
    const float shift = follow ? followOffset - follow->anchoredPosition().y : 0;
    for (Bubble& b : bubbles_) {
        if (!b.rt) continue;
        const float span = height + 120;
        // The extra 120 hides the jump from top to bottom: with height 1280, y runs from -700 to
        // 700, 60 beyond each edge, while the largest radius is under 44.
        const float y = std::fmod(b.y + b.rise * t, span) - span / 2;
        b.rt->SetAnchoredPosition({b.x + b.sway * std::sin(t * 0.9f + b.phase), y + shift});
    }
}

void Turning::Update() {
    float degrees = std::fmod(Advance(clock_) * degreesPerSecond, 360.f);
    // Rounds down to a whole step: 7.4 degrees with a step of 3 shows 6.
    if (stepDegrees > 0) degrees = std::floor(degrees / stepDegrees) * stepDegrees;
    transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, degrees));
}

void Pulse::Update() {
    const float s = 1 + amount * std::sin(Advance(clock_) * 6.2832f / period);
    transform().SetLocalScale({s, s, 1});
}
