#pragma once
// Pickups on the play field that wait for a fired ball. The ball that reaches one is consumed
// and the item applies its effect; an item nobody hits vanishes after its life.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class Collider;
}
class Sphere;

class Item : public engine::Component {
public:
    /// Seconds an item waits before it vanishes (scene data).
    float life = 10;
    /// The fired ball that reached the item.
    engine::Ref<Sphere> flyingSphere;
    /// Shown where the item was hit (scene data).
    engine::Template hitBurst;

    /// A contact with a ball: a fired ball is taken and the effect runs, once per item. Any
    /// other ball (a chain ball rolling through, a falling rain bomb) is ignored. True when taken.
    bool Touch(Sphere& sphere);
    bool taken() const { return taken_; }

    /// The effect. The base consumes the ball and removes the item 0.1 s later; every kind runs
    /// it first.
    virtual void DoTask();
    void MyDestroy();

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool taken_ = false;
};

class ItemArrow : public Item {
public:
    void DoTask() override;
};
class ItemBomb : public Item {
public:
    void DoTask() override;
};
class ItemColor : public Item {
public:
    void DoTask() override;
};
class ItemLaser : public Item {
public:
    void DoTask() override;
};
class ItemMultiColor : public Item {
public:
    void DoTask() override;
};
class ItemPause : public Item {
public:
    void DoTask() override;
};
class ItemBackward : public Item {
public:
    void DoTask() override;
};
class ItemRainBomb : public Item {
public:
    void DoTask() override;
};
class ItemCoin : public Item {
public:
    void DoTask() override;
};
