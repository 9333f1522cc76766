#pragma once
// The play-area boundary: a flying ball that leaves it is destroyed and its flight ended, so a
// missed shot frees the cannon as soon as it leaves the field.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {
class Scene;
}

class Bound : public engine::Component {
public:
    void OnTriggerExit(engine::Collider& other) override;

    /// Adds the boundary volume around the visible play area (`halfSize` in world units).
    static Bound& Create(engine::Scene& scene, engine::Vector3 halfSize);
};
