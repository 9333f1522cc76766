#pragma once
// The turret: a chain ball of an ordinary kind passing its sensor makes it turn and fire a bullet
// at its aim point on the path, freezing the ball it meets there.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "engine/time/Routine.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
}  // namespace engine

class QuaySung : public engine::Component {
public:
    static inline QuaySung* instance = nullptr;
    engine::Vector3 currentDirection{0, 1, 0};
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    engine::Template bullet;
    engine::Ref<engine::GameObject> duoisung;
    engine::Vector3 touchPoint;
    float speed = 6;
    int shots = 0;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    void Start() override;
    engine::Routine Shoot();
};

class VaChamBong : public engine::Component {
public:
    engine::Ref<engine::GameObject> sung;
    void OnTriggerEnter(engine::Collider& other) override;
};
