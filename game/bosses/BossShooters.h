/*
 * A single base class holds the behaviour of all the shooters, and a Member value fixed at
 * construction selects which one runs. The macros at the end stamp out a thin named subclass for
 * each value, so each can be added as a component type of its own. Some of these also publish
 * themselves through a static instance pointer.
 */
#pragma once
// Stationary shooter scripts on a boss: each loops from the boss's first frame, playing its shot
// animation and firing its projectile templates at the cannon.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/time/Routine.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
}  // namespace engine

class BossShooter : public engine::Component {
public:
    // Each enumerator must be spelled like its class, because the macro below uses one name for
    // both.
    enum class Member { Ban, Ban1, BanSkull, BanThuong, BanOGIua, BanOGIua1, BanOTren2, BanOTren3, SpriteBan };
    explicit BossShooter(Member m) : member(m) {}

    const Member member;
    engine::Ref<engine::SkeletonAnimation> boss;
    float distance = 3;
    engine::Template ballBoss, ballBossTrai, ballBossPhai, ballLaser, BanBallLaser;
    // count is the number of paired rounds since the last volley; reaching maxcount triggers the
    // next one.
    int count = 0, maxcount = 2;
    float temp = 0;
    engine::Ref<engine::GameObject> canvasPanel;
    int shots = 0;

    void Start() override;

private:
    engine::Routine Loop();
    engine::Routine Once();
    engine::Routine Volley();
};

#define GP_BOSS_SHOOTER(Name, Static)                              \
    class Name : public BossShooter {                              \
    public:                                                        \
        Name() : BossShooter(Member::Name) {}                      \
        Static                                                     \
    };
// The check in OnDestroy matters when a newer object has already taken over instance: destroying
// the older one must not clear the newer one's pointer.
#define GP_INSTANCE(Name)                                          \
    static inline Name* instance = nullptr;                        \
    void Awake() override { instance = this; }                     \
    void OnDestroy() override {                                    \
        if (instance == this) instance = nullptr;                  \
    }
// An empty second argument gives a class without an instance pointer.
GP_BOSS_SHOOTER(Ban, )
GP_BOSS_SHOOTER(Ban1, GP_INSTANCE(Ban1))
GP_BOSS_SHOOTER(BanSkull, GP_INSTANCE(BanSkull))
GP_BOSS_SHOOTER(BanThuong, GP_INSTANCE(BanThuong))
GP_BOSS_SHOOTER(BanOGIua, GP_INSTANCE(BanOGIua))
GP_BOSS_SHOOTER(BanOGIua1, GP_INSTANCE(BanOGIua1))
GP_BOSS_SHOOTER(BanOTren2, )
GP_BOSS_SHOOTER(BanOTren3, )
GP_BOSS_SHOOTER(SpriteBan, )
#undef GP_INSTANCE
#undef GP_BOSS_SHOOTER
