#pragma once
// The boss controllers: a boss with lives that the level is won by defeating. They differ in what
// costs a life: a fired ball touching the boss (BossManager), a fired thunder ball touching it
// (BossManagerDacBiet), or a chain counter falling (black groups exploded, ice freed, ghosts
// exploded: BossManager2, 3, 4).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "services/audio/Sound.h"

namespace engine {
class SkeletonAnimation;
}

class BossController : public engine::Component {
public:
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    int lives = 3;
    int maxlife = 3;
    engine::Template explosion;
    /// Seconds from the death animation to the defeat step; 0 runs it on the frame of the last hit.
    float deathDelay = 2;

    /// Whether the death sequence has begun (it runs once).
    bool dying() const { return dying_; }
    /// How many times the defeat step ran (0 or 1).
    int defeats() const { return defeats_; }

    /// Removes the boss and ends the level as won: compliment and 20000 on the score while the
    /// result is taken, then the temporary 20000 is taken back.
    void Defeat();

    /// Sets the lives (and the counter a counter boss mirrors) before the first frame.
    virtual void SetLives(int n) { lives = maxlife = n; }

    void Start() override;
    void Update() override;

protected:
    /// Hit reaction: sound, animation, explosion.
    void React(Sound::Others sound, int track, engine::Vector3 fxOffset, float fxLife);
    virtual void BeginDeath();
    virtual void OnStart() {}
    virtual void Poll() {}

private:
    bool dying_ = false;
    int defeats_ = 0;
};

/// Loses a life to every fired ball that touches it.
class BossManager : public BossController {
public:
    static BossManager* instance;
    void Awake() override { instance = this; }
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void OnStart() override;
};

/// Only a fired thunder ball costs it a life; other balls do nothing.
class BossManagerDacBiet : public BossController {
public:
    static BossManagerDacBiet* instance;
    void Awake() override { instance = this; }
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void OnStart() override;
    void BeginDeath() override;
};

/// Mirrors a chain counter: each frame a counter below `lives` costs the difference at once.
class CounterBoss : public BossController {
public:
    void SetLives(int n) override {
        BossController::SetLives(n);
        Counter() = n;
    }

protected:
    virtual int& Counter() const = 0;
    void OnStart() override;
    void Poll() override;
    void BeginDeath() override;
};

/// Black groups exploded (SphereController::a).
class BossManager2 : public CounterBoss {
public:
    static BossManager2* instance;
    void Awake() override;
    void OnDestroy() override;

protected:
    int& Counter() const override;
};

/// Balls freed of their last ice layer (Sphere::a).
class BossManager3 : public CounterBoss {
public:
    static BossManager3* instance;
    void Awake() override;
    void OnDestroy() override;

protected:
    int& Counter() const override;
};

/// Ghost balls exploded (Sphere::c).
class BossManager4 : public CounterBoss {
public:
    static BossManager4* instance;
    void Awake() override;
    void OnDestroy() override;

protected:
    int& Counter() const override;
};

/// The lives of whichever controller the level has (the movement scripts watch them), or
/// nothing when the level has no boss.
BossController* CurrentBoss();
