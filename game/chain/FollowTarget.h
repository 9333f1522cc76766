#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// Keeps an effect at its ball's position, one unit toward the camera, every frame.
class FollowTarget : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    engine::Vector3 offset{0, 0, -1};

    void LateUpdate() override {
        if (target) transform().SetPosition(target->transform().position() + offset);
    }
};
