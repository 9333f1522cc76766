#pragma once
// Walking bosses (they walk to the next patrol point and shoot on arrival) and the patrolling
// bosses that only move (BossMoi, MoveLaser).
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "engine/time/Routine.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
}  // namespace engine

/// Walks A → B → C → A at `speed`; on each arrival stops, shoots `ballTemplate`, rests a second.
class Move : public engine::Component {
public:
    engine::Vector3 A, B;
    std::optional<engine::Vector3> C;
    float speed = 1;
    float temp = 1;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    engine::Vector3 currentPos, nextPos;
    engine::Template ballTemplate;
    int arrivals = 0;

    void Start() override;

private:
    engine::Routine Walk();
};

/// Arrives at its next point at once, throws `iceTemplate`, rests `contTime`, A ↔ B.
class Move3 : public engine::Component {
public:
    engine::Vector3 A, B;
    float speed = 0.5f;
    float temp = 0.5f;
    float contTime = 3;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    engine::Vector3 currentPos, nextPos;
    engine::Template iceTemplate;
    int arrivals = 0;

    void Start() override;

private:
    engine::Routine Walk();
};

/// Shoots `luotban` times at a point (double shots, then a laser volley every `maxcount`), then
/// walks to the next point.
class MarboAiCapdingang1 : public engine::Component {
public:
    static inline MarboAiCapdingang1* instance = nullptr;
    engine::Vector3 A, B, startPos;
    std::optional<engine::Vector3> C;
    engine::Vector3 currentPos;
    engine::Ref<engine::GameObject> canvasPanel;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    float contTime = 0, luotban = 3, timeBan = 2, speed = 1;
    int count = 0, maxcount = 2;
    engine::Template ballBossTrai, ballBossPhai, ballLaser, BanBallLaser;
    int walks = 0;

    void changeDirection();
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    void Start() override;

private:
    engine::Routine Cycle();
};

/// Patrols A → B → C → A (A ↔ B without C) at `speed`, never overshooting a point.
class PatrolBoss : public engine::Component {
public:
    engine::Vector3 A, B, startPoint;
    std::optional<engine::Vector3> C;
    float speed = 1;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    engine::Vector3 curPos, nexPos;

    void Start() override;
    void Update() override;

protected:
    virtual int IdleTrack() const = 0;
};

class BossMoi : public PatrolBoss {
protected:
    int IdleTrack() const override { return 1; }
};

class MoveLaser : public PatrolBoss {
public:
    static inline MoveLaser* instance = nullptr;
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

protected:
    int IdleTrack() const override { return 0; }
};
