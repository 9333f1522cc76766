#pragma once
// The charge meter. Play fills it (balls exploded, combos); full, it glows, and a tap turns the
// cannon's current ball into an ultimate ball and empties it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

class UltiMate : public engine::Component {
public:
    static UltiMate* instance;

    float value = 0;
    float max = 1000;
    /// The fillable picture of the charge.
    engine::Ref<engine::Image> ultimate;
    /// Plays "Glass_animation" while full, "Idle" otherwise.
    engine::Ref<engine::Animator> animator;
    /// Charge per ball exploded and per explosion past the first of a combo (scene data).
    float chargePerBall = 12;
    float chargePerCombo = 40;

    bool IsFull() const { return value >= max; }
    /// One explosion of `balls` balls, the `combo`-th since the last shot.
    void Charge(int balls, int combo);
    void Onclick();

    void Awake() override { instance = this; }
    void Start() override;
    void Update() override;
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
