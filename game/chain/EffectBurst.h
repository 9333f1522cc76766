#pragma once
#include "engine/core/Component.h"

/// A short-lived effect that swells and fades over `life` seconds.
class EffectBurst : public engine::Component {
public:
    float life = 0.45f;
    float grow = 1.8f;
    void Update() override;

private:
    float age_ = 0;
};
