#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

/// A short-lived effect that swells and fades over `life` seconds, then destroys its object:
/// whoever spawns one need not remember to end it.
class EffectBurst : public engine::Component {
public:
    float life = 0.45f;
    float grow = 1.8f;
    void Start() override;
    void Update() override;

private:
    float age_ = 0;
    engine::Ref<engine::SpriteRenderer> sprite_;
};
