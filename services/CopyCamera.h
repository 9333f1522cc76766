#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

/// Keeps its own camera's orthographic size equal to another camera's.
class CopyCamera : public engine::Component {
public:
    engine::Ref<engine::Camera> target;
    bool copySize = true;
    engine::Ref<engine::Camera> cam;

    void Start() override;
    /// Late in the frame, so a target refitted during Update is copied in the same frame.
    void LateUpdate() override;
};
