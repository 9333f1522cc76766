#pragma once
// How a pickup shows its life: it pops in, bobs and glows while it waits, and blinks faster and
// fades through its last seconds, so a player sees it is about to go.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class ItemView : public engine::Component {
public:
    static constexpr float POP_TIME = 0.35f;
    /// Seconds before the end in which the item blinks.
    static constexpr float WARN_TIME = 3.0f;

    float life = 10;
    engine::Ref<engine::GameObject> look;
    engine::Ref<engine::SpriteRenderer> lookSprite, glow;

    void Start() override;
    void LateUpdate() override;

private:
    float born_ = 0;
};
