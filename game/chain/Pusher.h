#pragma once
#include "game/chain/Sphere.h"

/// The tail piece behind every wave, drawn as a small vehicle whose wheels roll with it.
class Pusher : public Sphere {
public:
    /// Playback speed of the wheels: 0 when standing, 1 at the level speed.
    float wheelSpeed = 0;
    /// "forward" or "backward": the wheels' current animation.
    const char* wheelTrigger = "forward";
    float wheelPhase = 0;
    int wheelFrame = -1;

    void Update() override;
    void UpdateRotation(float speed) override;
    void OnDirectionChanged() override;
};
