#pragma once
// The cannon's hit detector: a boss projectile reaching the cannon freezes it (slow shots, firing
// held for a second) or blocks it (no firing for four seconds). Every hit runs its own timers; the
// first to run out restores what it holds back.
#include "engine/core/Component.h"
#include "engine/core/Template.h"

class Cannon : public engine::Component {
public:
    static constexpr float FROZEN_SPEED = 0.3f;
    static constexpr float FREEZE_BLOCK = 1.0f;
    static constexpr float FREEZE_SLOW = 2.5f;
    static constexpr float LASER_BLOCK = 4.0f;
    static constexpr float START_HOLD = 3.0f;

    static inline Cannon* instance = nullptr;

    float iSpeed = 1;
    float x = 0, y = 0;
    engine::Template CryEmo;
    /// Game time until which the frozen / blocked look shows (the view reads these).
    float frozenUntil = -1, blockedUntil = -1;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Freeze();
};
