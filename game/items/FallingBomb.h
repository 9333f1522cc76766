#pragma once
// A rain bomb: a bomb ball that falls toward a chain ball out of the sky (toward the camera, so
// it touches nothing on its way) and, once down, acts as a fired bomb does on the balls it
// touches. A bomb that lands in a gap bursts there without harm.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class FallingBomb : public engine::Component {
public:
    /// Seconds of the fall, and where it starts relative to its target.
    static constexpr float FALL_TIME = 0.7f;
    static inline const engine::Vector3 START_OFFSET{-3, 8, -4};

    engine::Ref<engine::GameObject> trail;
    /// Left where the bomb lands (scene data).
    engine::Template smoke;

    /// Creates a bomb from `templ` above `target` and lets it fall there.
    static engine::GameObject& Drop(engine::Scene& scene, const engine::Template& templ, engine::Vector3 target);

    bool landed() const { return landed_; }
    void Land();
    void Update() override;

private:
    bool landed_ = false;
    int framesDown_ = 0;
};
