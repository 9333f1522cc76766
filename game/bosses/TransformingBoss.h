/*
 * Gives several bosses one shared component whose variant is fixed by a Member tag at
 * construction. The derived classes pass their tag and inherit Start, changeDirection and the
 * private routines unchanged. Three of them also publish themselves through a static instance
 * pointer, filled in Awake and cleared in OnDestroy. Patrol points, timings, counters and shot
 * templates are public fields of the base, so they can be set per object from outside.
 */
#pragma once
// Transforming bosses: they shoot a number of times at one patrol point, vanish, jump to the next
// point and reappear. The members differ in their timings, tracks, shots and point rule.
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

class TransformingBoss : public engine::Component {
public:
    enum class Member {
        BossBienHinh,
        BossBienHinh1,
        BossBienHinhBanGiua,
        BossBienHinhBanGiuaBossBang,
        BossBienHinhBanGiuaBossBanhNo,
        BossBienHinhSkull,
        MarboAiCapBienHinh,
    };

    explicit TransformingBoss(Member m) : member(m) {}

    // Const, so the variant cannot change during the object's life; a new derived class needs its
    // own enumerator and must pass it here.
    const Member member;
    engine::Vector3 A, B, startPos;
    // The third point is optional: test it before dereferencing.
    std::optional<engine::Vector3> C;
    engine::Vector3 currentPos;
    engine::Ref<engine::GameObject> canvasPanel;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    float contTime = 0;
    float luotban = 3;
    float timeBan = 2;
    engine::Template ballTemplate, ballBoss, ballBossTrai, ballBossPhai, ballLaser, BanBallLaser;
    int count = 0;
    int maxcount = 2;
    /// Relocations done so far (tests and the auto-player read it).
    int relocations = 0;

    void changeDirection();

    void Start() override;

private:
    engine::Routine Cycle();
    engine::Routine ShootStep();
    engine::Routine Relocate();
    // Both points are taken by value, so the routine keeps its own copies across its waits.
    engine::Routine LaserVolley(engine::Vector3 flashAt, engine::Vector3 laserAt);
    int IdleTrack() const;
};

class BossBienHinh : public TransformingBoss {
public:
    BossBienHinh() : TransformingBoss(Member::BossBienHinh) {}
};
class BossBienHinh1 : public TransformingBoss {
public:
    static inline BossBienHinh1* instance = nullptr;
    BossBienHinh1() : TransformingBoss(Member::BossBienHinh1) {}
    void Awake() override { instance = this; }
    void OnDestroy() override {
        // Clears the pointer only if it still names this object. If a second boss woke later and
        // took the slot, destroying the first must not wipe it.
        if (instance == this) instance = nullptr;
    }
};
class BossBienHinhBanGiua : public TransformingBoss {
public:
    BossBienHinhBanGiua() : TransformingBoss(Member::BossBienHinhBanGiua) {}
};
class BossBienHinhBanGiuaBossBang : public TransformingBoss {
public:
    BossBienHinhBanGiuaBossBang() : TransformingBoss(Member::BossBienHinhBanGiuaBossBang) {}
};
class BossBienHinhBanGiuaBossBanhNo : public TransformingBoss {
public:
    BossBienHinhBanGiuaBossBanhNo() : TransformingBoss(Member::BossBienHinhBanGiuaBossBanhNo) {}
};
class BossBienHinhSkull : public TransformingBoss {
public:
    static inline BossBienHinhSkull* instance = nullptr;
    BossBienHinhSkull() : TransformingBoss(Member::BossBienHinhSkull) {}
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
class MarboAiCapBienHinh : public TransformingBoss {
public:
    static inline MarboAiCapBienHinh* instance = nullptr;
    MarboAiCapBienHinh() : TransformingBoss(Member::MarboAiCapBienHinh) {}
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
