#pragma once
// Things between the cannon and the chain: spawners of sliding obstacles, obstacles that show for
// a while, blinking obstacles, a shooting obstacle, and obstacles that a ball removes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "engine/time/Routine.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
}  // namespace engine

/// Every 2 T from T on: a `VatChan` (2 in 3) or a `VatChanBoomp` (1 in 3) at `vitri`.
class ConChanBossBan : public engine::Component {
public:
    static inline ConChanBossBan* instance = nullptr;
    engine::Template VatChan, VatChanBoomp;
    engine::Vector3 vitri;
    float ThoiGianHien = 3;
    float speed = 1;
    int spawned = 0;
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    void Start() override { StartRoutine(Loop()); }

private:
    engine::Routine Loop();
};

/// Every 2 T from T on: a `VatChan` at `vitri`.
class HienThiConChanMarboDiNgang : public engine::Component {
public:
    static inline HienThiConChanMarboDiNgang* instance = nullptr;
    engine::Template VatChan;
    engine::Vector3 vitri;
    float ThoiGianHien = 3;
    float speed = 1;
    float distance = 3;
    int spawned = 0;
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    void Start() override { StartRoutine(Loop()); }

private:
    engine::Routine Loop();
};

/// Every 2 T from T on: a `boss` copy at one of the first three `vitri`, kept T seconds.
class ConChanHienRa : public engine::Component {
public:
    static inline ConChanHienRa* instance = nullptr;
    engine::Template boss;
    std::vector<engine::Vector3> vitri;
    engine::Ref<engine::GameObject> hove;
    float distance = 3;
    float ThoiGianHien = 3;
    int spawned = 0;
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    void Start() override { StartRoutine(Loop()); }

private:
    engine::Routine Loop();
};

/// Slides along its own right (or left) axis at its spawner's speed; gone past x = ±3.5.
class SlidingObstacle : public engine::Component {
public:
    enum class Source { ConChanBossBan, HienThiConChanMarboDiNgang };
    SlidingObstacle(Source s, bool toLeft) : source(s), left(toLeft) {}
    const Source source;
    const bool left;
    float speed = 0;
    void Update() override;
};

class ConChanMarboBosss : public SlidingObstacle {
public:
    ConChanMarboBosss() : SlidingObstacle(Source::ConChanBossBan, false) {}
};
class ConChanMarboDiNgang : public SlidingObstacle {
public:
    ConChanMarboDiNgang() : SlidingObstacle(Source::HienThiConChanMarboDiNgang, false) {}
};
class ConChanMarboDiNgangphaiquatrai : public SlidingObstacle {
public:
    ConChanMarboDiNgangphaiquatrai() : SlidingObstacle(Source::HienThiConChanMarboDiNgang, true) {}
};

/// Hides `VatChan`, then forever: `a` seconds hidden, `b` seconds shown.
class TatHienVatChan : public engine::Component {
public:
    engine::Ref<engine::GameObject> VatChan;
    int a = 2, b = 2;
    void Start() override;

private:
    engine::Routine Blink();
};

/// An obstacle that shoots `ballBoss` every 2 × `distance` + 0.4 seconds.
class ConBossBanOGiua : public engine::Component {
public:
    static inline ConBossBanOGiua* instance = nullptr;
    engine::Template ballBoss;
    engine::Ref<engine::SkeletonAnimation> boss;
    float distance = 3;
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    void Start() override;

private:
    engine::Routine Loop();
};

/// Removes its object when a ball touches it.
class Delete : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
