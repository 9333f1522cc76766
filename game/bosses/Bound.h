#pragma once
// A wall of the play area's boundary: a fired ball that reaches it has left the field, so it is
// destroyed and its flight ends, which frees the cannon for the next shot.
#include "engine/core/Component.h"

namespace engine {
class Scene;
}

class Bound : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;

    /// Four walls just outside the rectangle of half size (halfW, halfH) around the origin.
    static void Build(engine::Scene& scene, float halfW, float halfH, float margin = 0.6f);
};
