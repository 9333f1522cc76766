#pragma once
// What bosses fire at the cannon: the projectile family (straight, curving, homing, the laser,
// the chain-seeking kunai), the falling bomb and the countdown bomb.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/time/Routine.h"

namespace engine {
class SpriteRenderer;
}

class BossBall : public engine::Component {
public:
    enum class Kind {
        Ball,
        BallSprite,
        BallLaser,
        Ball1,
        Ball2,
        BallParabolPhai,
        BallParabolTrai,
        BallSkullPhai,
        BallSkullTrai,
        BallBossKunai,
        BallBossKunai1,
    };
    explicit BossBall(Kind k) : kind(k) {}

    const Kind kind;
    engine::Template CryEmo;
    float x = 0, y = 0, z = 0;   // the cannon (or target) when fired
    float u = 0, v = 0;          // the cannon now
    float i = 0, k = 0;          // curve state
    engine::Vector3 TargetPosition;
    engine::Vector3 heading;
    float DampingStart = 3, DampingSpeed = 3;
    float Speed = 5;
    engine::Vector3 SpreadMin{-100, 50, 0}, SpreadMax{100, 100, 0};

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// The flying speed of the family members that share HienBoss2Tay's.
    static float SharedSpeed();

private:
    bool Homing() const;
    void Arrive();
    bool started_ = false;
};

#define GP_BOSS_BALL(Name)                                      \
    class Name : public BossBall {                              \
    public:                                                     \
        Name() : BossBall(Kind::Name) {}                        \
    };
GP_BOSS_BALL(Ball)
GP_BOSS_BALL(BallSprite)
GP_BOSS_BALL(BallLaser)
GP_BOSS_BALL(Ball1)
GP_BOSS_BALL(Ball2)
GP_BOSS_BALL(BallParabolPhai)
GP_BOSS_BALL(BallParabolTrai)
GP_BOSS_BALL(BallSkullPhai)
GP_BOSS_BALL(BallSkullTrai)
GP_BOSS_BALL(BallBossKunai)
GP_BOSS_BALL(BallBossKunai1)
#undef GP_BOSS_BALL

/// The rain bomb's choice among chain positions: 6 in 10 of entry 4 or 5 when there are at
/// least 6, else entry 0 of exactly 2, else any entry but the last (-1 for none).
int ChooseChainTarget(int count);

/// Falls straight down from 2.2 seconds after it appears; explodes on the cannon.
class MoveDown : public engine::Component {
public:
    static constexpr float DELAY = 2.2f;
    static constexpr float SPEED = 10;
    engine::Template CryEmo;
    float x = 0, y = 0, z = 0;
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    float born_ = 0;
};

/// A bomb that counts down from 6, 7 or 8 and ends the level as lost at zero unless destroyed.
class BombTime : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Sprite>> so;  // digit pictures 0..8
    engine::Ref<engine::SpriteRenderer> timer;
    int a = 0;

    /// Starts counting down from `count` (Start draws it from 6, 7, 8).
    void Arm(int count);
    void Start() override;

private:
    engine::Routine Count();
};
