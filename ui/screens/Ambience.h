#pragma once
// Slow, endless motion that keeps the menu screens alive: bubbles that rise and sway, a ray fan
// that turns, a glow that breathes. Driven by game time; no randomness, so runs repeat. It rests
// while a dialog is up: the screen behind the dialog holds still and is not drawn again.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

/// Bubbles drifting up through this object's rectangle (interface px) and coming in again
/// below. With `follow` (a scrolled content) they stay in the part of it on screen.
class RisingBubbles : public engine::Component {
public:
    int count = 16;
    float width = 720, height = 1280;
    float speed = 40;  // interface px a second for the slowest
    engine::Ref<engine::RectTransform> follow;
    /// Added to the followed content's scroll: where the screen's centre is in this object.
    float followOffset = 0;

    void Start() override;
    void Update() override;

private:
    void Place(float t);  // every bubble where it is `t` seconds in
    struct Bubble {
        engine::Ref<engine::RectTransform> rt;
        float x, y, rise, sway, phase;
    };
    std::vector<Bubble> bubbles_;
    float clock_ = 0;  // game seconds without a dialog up
};

/// Turns this object about the screen's normal.
class Turning : public engine::Component {
public:
    float degreesPerSecond = 5;
    /// The turn moves on in steps of this many degrees (0: every frame). A big picture turning
    /// slowly looks the same and is drawn again only at each step.
    float stepDegrees = 0;
    void Update() override;

private:
    float clock_ = 0;
};

/// Breathes: the object's scale swings by `amount` around 1 once a `period`.
class Pulse : public engine::Component {
public:
    float period = 1.2f, amount = 0.08f;
    void Update() override;

private:
    float clock_ = 0;
};
