#pragma once
// The cannon's touch area: a disc around its object that reports press, release, click and drag
// on it; a press on an interface element lying over the disc is not one on the cannon. Boss
// projectiles aim at this object's position.
#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

class UIEvent : public engine::Component {
public:
    static UIEvent* instance;

    std::function<void(engine::Vector2)> onPointerClick;
    std::function<void()> onMouseDown;
    std::function<void()> onMouseUp;
    std::function<void()> onMouseDrag;
    /// Radius of the touch area in world units.
    float radius = 0.7f;

    /// Whether the world point lies on the area.
    bool Contains(engine::Vector3 world) const;
    /// Delivers this frame's pointer events to the callbacks, once per frame; the shooter calls
    /// it before it decides to fire, so a press on the cannon is known in the frame it happens.
    void Dispatch();

    void Awake() override { instance = this; }
    void Update() override { Dispatch(); }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    long long lastFrame_ = -1;
    bool pressedOnMe_ = false;
};
