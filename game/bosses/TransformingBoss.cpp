/*
 * Takes a boss through an endless round: shoot luotban times, jump to another point, start again.
 * Cycle awaits ShootStep until contTime reaches luotban, then awaits Relocate, which resets it, so
 * shooting and moving never overlap. Each ShootStep branch has to raise contTime, or the boss
 * would stay where it is forever. currentPos is the chosen destination, set by changeDirection
 * ahead of the jump itself, and member selects the animation tracks, waits and projectiles.
 */
#include "game/bosses/TransformingBoss.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/bosses/BossCommon.h"
#include "game/bosses/BossControllers.h"
#include "game/level/ChainServices.h"

using engine::Vector3;
using namespace BossCommon;
using M = TransformingBoss::Member;

// Serves the first idle in Start only; ShootStep and Relocate name their tracks themselves.
int TransformingBoss::IdleTrack() const {
    switch (member) {
        case M::BossBienHinh:
        case M::BossBienHinh1:
        case M::BossBienHinhBanGiuaBossBanhNo:
        case M::MarboAiCapBienHinh:
            return 0;
        default:
            return 1;
    }
}

// Only picks the destination. The object stays put until Relocate copies currentPos into its
// transform.
void TransformingBoss::changeDirection() {
    const Vector3 at = transform().position();
    // BossBienHinh chooses between A and B alone. The other members may have a third point, passed
    // as null when C is unset.
    if (member == M::BossBienHinh)
        currentPos = NextPoint2(at, A, B, currentPos);
    else
        currentPos = NextPoint(at, A, B, C ? &*C : nullptr, currentPos);
}

void TransformingBoss::Start() {
    if (!skeletonAnimation) skeletonAnimation = gameObject().GetComponent<engine::SkeletonAnimation>();
    transform().SetPosition(startPos);
    // Has to precede changeDirection, which passes currentPos on as the previous choice.
    currentPos = startPos;
    Play(skeletonAnimation.get(), IdleTrack(), "idle", true);
    changeDirection();
    StartRoutine(Cycle());
}

engine::Routine TransformingBoss::Cycle() {
    for (;;) {
        // Tested once per round, so a boss whose lives drop below zero during its shots finishes
        // them first. Exactly 0 lives does not count. The move is repeated every round because
        // Relocate overwrites the whole position, z included.
        if (BossController* boss = CurrentBoss(); boss && boss->lives < 0) {
            Vector3 p = transform().position();
            transform().SetPosition({p.x, p.y, 2});  // behind the play plane
        }
        while (contTime < luotban) co_await ShootStep();
        co_await Relocate();
    }
}

// The caller fixes both positions before the 1.3 seconds of warning and wind-up. They are passed
// by value, so the coroutine keeps its own copies across the waits.
engine::Routine TransformingBoss::LaserVolley(Vector3 flashAt, Vector3 laserAt) {
    engine::SkeletonAnimation* skel = skeletonAnimation.get();
    Play(skel, 1, "caution", true);
    co_await PlayWait(1);
    // Fetched again instead of reusing skel, which was read before the wait.
    Play(skeletonAnimation.get(), 1, "shoot");
    co_await PlayWait(0.3f);
    Spawn(*this, BanBallLaser, flashAt, 3);
    Spawn(*this, ballLaser, laserAt);
    PlaySound(Sound::Others::bosstrum, 0.5f);
    // Sends the following turns back to the two-ball attack until count reaches maxcount again.
    count = 0;
    co_await PlayWait(0.5f);
}

engine::Routine TransformingBoss::ShootStep() {
    // A lookup on each use, so no raw pointer is held across a wait.
    auto skel = [this] { return skeletonAnimation.get(); };
    switch (member) {
        case M::BossBienHinh: {
            Play(skel(), 0, "idle", true);
            co_await PlayWait(4);
            Play(skel(), 0, "shoot");
            PlaySound(Sound::Others::Trungcannon, 0.5f);
            co_await PlayWait(0.6f);
            contTime += 1;
            // The position is read after the wind-up, so the ball leaves from where the boss is
            // now.
            Spawn(*this, ballTemplate, transform().position() + Vector3{-0.5f, 0.5f, -5});
            Play(skel(), 0, "idle", true);
            break;
        }
        case M::BossBienHinh1: {
            Play(skel(), 0, "idle", true);
            co_await PlayWait(timeBan);
            contTime += 1;
            // True when the boss is left of the cannon. One value picks both the animation and the
            // spawn offset, so they agree even if either object moves during the wait.
            const bool l = transform().position().x < CannonPosition().x;
            PlaySound(Sound::Others::bossbienhinhban, 0.5f);
            Play(skel(), 1, l ? "shoott" : "shootp", false, true);
            co_await PlayWait(0.5f);
            Spawn(*this, ballBoss, transform().position() + (l ? Vector3{-0.6f, -0.3f, -5} : Vector3{0.5f, -0.3f, -3}), 5);
            Play(skel(), 0, "idle", true);
            break;
        }
        // These three share one attack; what sets them apart is the tracks chosen in IdleTrack and
        // Relocate.
        case M::BossBienHinhBanGiua:
        case M::BossBienHinhBanGiuaBossBang:
        case M::BossBienHinhBanGiuaBossBanhNo: {
            Play(skel(), 1, "idle", true);
            co_await PlayWait(timeBan);
            Play(skel(), 1, "shoot");
            PlaySound(Sound::Others::Trungcannon, 0.5f);
            co_await PlayWait(0.4f);
            contTime += 1;
            Spawn(*this, ballTemplate, transform().position() + Vector3{0, 0.5f, 0});
            Play(skel(), 1, "idle", true);
            break;
        }
        case M::BossBienHinhSkull: {
            Play(skel(), 1, "idle", true);
            co_await PlayWait(timeBan);
            contTime += 1;
            const bool l = transform().position().x < CannonPosition().x;
            PlaySound(Sound::Others::bosstrum, 0.5f);
            Play(skel(), 1, l ? "shoott" : "shootp", false, true);
            co_await PlayWait(0.3f);
            const Vector3 p = transform().position();
            // Here the side selects the projectile template as well as the offset.
            if (l)
                Spawn(*this, ballBossTrai, p + Vector3{-1, 1.1f, -2}, 5);
            else
                Spawn(*this, ballBossPhai, p + Vector3{1, 1.1f, -2}, 5);
            Play(skel(), 1, "idle", true);
            break;
        }
        case M::MarboAiCapBienHinh: {
            Play(skel(), 0, "idle", true);
            co_await PlayWait(timeBan);
            contTime += 1;
            // From count 0 with maxcount 2, the turns go pair, pair, laser, then start over.
            // Relocate leaves count alone, so the pattern carries on across jumps.
            if (count < maxcount) {
                PlaySound(Sound::Others::bosstrum, 0.5f);
                Play(skel(), 1, "shoott", false, true);
                co_await PlayWait(0.3f);
                Spawn(*this, ballBossTrai, transform().position() + Vector3{-1.5f, 2, -2});
                co_await PlayWait(1.2f);
                Play(skel(), 1, "shootp", false, true);
                // The second ball leaves together with its animation, 1.2 seconds after the first,
                // which had a 0.3 second lead.
                Spawn(*this, ballBossPhai, transform().position() + Vector3{1.5f, 2, -5});
                ++count;
            } else {
                const Vector3 p = transform().position();
                // Awaited, so the idle below cannot cut into the volley.
                co_await LaserVolley(p + Vector3{0, 1, -2}, p + Vector3{0, 1.1f, -2});
            }
            Play(skel(), 0, "idle", true);
            break;
        }
    }
}

// Each branch leaves a wait between the "bienmat" animation and SetPosition, so the animation
// plays at the old point before the jump.
engine::Routine TransformingBoss::Relocate() {
    auto skel = [this] { return skeletonAnimation.get(); };
    auto panel = [this](bool on) {
        if (canvasPanel) canvasPanel->SetActive(on);
    };
    switch (member) {
        case M::BossBienHinh:
        case M::BossBienHinh1: {
            // The two members choose on opposite sides of the animation call. Either order works,
            // since the choice writes only currentPos, but it must come before SetPosition.
            if (member == M::BossBienHinh) changeDirection();
            Play(skel(), 1, "bienmat");
            panel(false);
            if (member == M::BossBienHinh1) changeDirection();
            co_await PlayWait(member == M::BossBienHinh ? 2 : timeBan);
            transform().SetPosition(currentPos);
            Play(skel(), 1, "hienra");
            co_await PlayWait(2);
            break;
        }
        case M::BossBienHinhBanGiua:
        case M::BossBienHinhBanGiuaBossBang:
        case M::BossBienHinhBanGiuaBossBanhNo: {
            changeDirection();
            Play(skel(), 1, "bienmat");
            panel(false);
            co_await PlayWait(timeBan);
            transform().SetPosition(currentPos);
            // Uses the track that IdleTrack() does not return for the member.
            Play(skel(), member == M::BossBienHinhBanGiuaBossBanhNo ? 1 : 0, "hienra");
            co_await PlayWait(timeBan);
            break;
        }
        case M::BossBienHinhSkull: {
            Play(skel(), 1, "bienmat");
            panel(false);
            changeDirection();
            co_await PlayWait(timeBan);
            transform().SetPosition(currentPos);
            // No "hienra" here: idle starts right after the jump, and one second passes before the
            // next round.
            Play(skel(), 1, "idle", true);
            co_await PlayWait(1);
            break;
        }
        case M::MarboAiCapBienHinh: {
            Play(skel(), 1, "bienmat");
            panel(false);
            changeDirection();
            co_await PlayWait(timeBan);
            transform().SetPosition(currentPos);
            Play(skel(), 1, "hienra", false, true);
            co_await PlayWait(2);
            break;
        }
    }
    // Comes after the arrival wait, so the panel stays hidden during the whole move.
    panel(true);
    // Without this reset Cycle would skip its shooting loop and relocate again and again.
    contTime = 0;
    ++relocations;
}
