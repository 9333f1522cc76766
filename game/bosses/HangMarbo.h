#pragma once
// The end hole's look follows how close the chain's front has come: 21 pictures by distance,
// and smoke once it is within 9 units.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class hangMarbo : public engine::Component {
public:
    float Khoangcach = 100;
    engine::Ref<engine::SpriteRenderer> render;
    engine::Ref<engine::GameObject> smokeHole;
    int shown = -1;

    /// The picture for a chain front `d` units from the hole (4 and 19 are never used).
    static int SpriteFor(float d);

    void Update() override;

private:
    engine::Ref<engine::GameObject> extraSmoke_;
};
