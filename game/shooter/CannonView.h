#pragma once
// Draws the cannon from its skeletal animation: the barrel kicks back on "ban{i}" and the base's
// jewel glows on "idle{i}"; the pictures follow the cannon look GetCanonData picks.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine

class CannonView : public engine::Component {
public:
    static constexpr float FIRE_TIME = 0.22f;
    static constexpr float IDLE_TIME = 1.6f;
    /// Barrel length and base diameter in world units.
    float barrelLength = 1.15f;
    float baseSize = 1.5f;

    engine::Ref<engine::SkeletonAnimation> skeleton;
    engine::Ref<engine::SpriteRenderer> barrel, base;

    /// Registers the fire, rest, frozen and blocked animations of every look on `skel`.
    static void RegisterAnimations(engine::SkeletonAnimation& skel);

    void Start() override;
    void LateUpdate() override;

private:
    void ApplyLook(int look);
    int look_ = 0;
};
