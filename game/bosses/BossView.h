#pragma once
// Draws a boss from its skeletal animation: the body breathes on "idle", pops up on "hello",
// flashes and squashes on "trungdan", leans and shouts on the shots, shrinks away on "bienmat"
// and grows back on "hienra", pulses red on "caution" and spins away on "die".
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Scene;
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine

class BossView : public engine::Component {
public:
    std::string look = "slime";
    float size = 1.6f;
    engine::Ref<engine::SkeletonAnimation> skeleton;
    engine::Ref<engine::GameObject> rig;  // scaled and turned as one
    engine::Ref<engine::SpriteRenderer> body, face, limbL, limbR;

    /// Every animation a boss script plays, with its length.
    static void RegisterAnimations(engine::SkeletonAnimation& skel);
    /// Builds the art children under `host` and the view that drives them.
    static BossView& Build(engine::GameObject& host, const std::string& look, float size);

    void LateUpdate() override;

private:
    int mood_ = -1;
    void SetMood(int mood);
};
