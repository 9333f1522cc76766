#pragma once
// Scripts that make a boss (or any object) show up after a delay, and two orientation helpers.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

/// Shows `boss` `timeL` seconds after the level starts.
class HienBoss : public engine::Component {
public:
    engine::Ref<engine::GameObject> boss;
    float timeL = 1;
    void Start() override;
};

/// Shows `boss` from `timeL` to `timeL` + `timeHide`, and only while ruby pickups are on.
class HienBoss2 : public engine::Component {
public:
    engine::Ref<engine::GameObject> boss;
    float timeHide = 5;
    float timeL = 1;
    void Start() override;
};

/// Shows `boss` after `timeL`; its `speed` is the flying speed of several projectiles.
class HienBoss2Tay : public engine::Component {
public:
    static inline HienBoss2Tay* instance = nullptr;
    engine::Ref<engine::GameObject> boss;
    float timeL = 1;
    float speed = 3;
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    void Start() override;
};

/// Turns its object about its own up axis, 5 degrees a second.
class CsRotate : public engine::Component {
public:
    void Update() override;
};

/// Keeps its object upright under a turning parent.
class DontRotate : public engine::Component {
public:
    void LateUpdate() override;
};
