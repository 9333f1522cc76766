/*
 * Each shooter runs one endless coroutine: Start fills in what it needs and launches Loop, which
 * awaits Once over and over. Once picks a timed sequence by member, mixing animation on track 1,
 * waits and spawned templates. BanOTren2 and BanOTren3 also use count to decide when a round
 * becomes a Volley, which changes the shared MoveLaser speed and puts it back through a timer.
 */
#include "game/bosses/BossShooters.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/bosses/BossCommon.h"
#include "game/bosses/Obstacles.h"
#include "game/bosses/WalkingBoss.h"
#include "game/level/ChainServices.h"
#include "services/Timer.h"

using engine::Vector3;
using namespace BossCommon;
using M = BossShooter::Member;

// The distance of BanOGIua and BanOGIua1 is copied here once, so the other object must have set
// its instance before this runs; otherwise the shooter keeps the distance it already had, 3 by
// default. A boss reference assigned beforehand is kept, and only an empty one is looked up on
// this object.
void BossShooter::Start() {
    if (!boss) boss = gameObject().GetComponent<engine::SkeletonAnimation>();
    if (member == M::Ban && canvasPanel) canvasPanel->SetActive(true);
    if (member == M::BanOGIua && ConChanHienRa::instance) distance = ConChanHienRa::instance->distance;
    if (member == M::BanOGIua1 && HienThiConChanMarboDiNgang::instance)
        distance = HienThiConChanMarboDiNgang::instance->distance;
    if (member == M::BanOGIua || member == M::BanOGIua1) Play(boss.get(), 1, "idle", true);
    StartRoutine(Loop());
}

// Every case in Once awaits at least one fixed wait, so this loop gives control back even when
// distance is 0. shots rises only after a round's closing wait, and a volley counts as one round
// like any other.
engine::Routine BossShooter::Loop() {
    for (;;) {
        co_await Once();
        ++shots;
    }
}

// Runs in place of a normal round once count reaches maxcount. With distance at 3 its waits add up
// to 1 + 0.3 + 6 + 3 = 10.3, while the patrol is held only for the first 1.3 and the timer's 0.5.
engine::Routine BossShooter::Volley() {
    // The patrol stands (or slows) while the laser charges; BanOTren3 keeps drifting at 4.
    MoveLaser* patrol = MoveLaser::instance;
    temp = patrol ? patrol->speed : 0;
    if (patrol) patrol->speed = member == M::BanOTren3 ? 4.0f : 0.0f;
    Play(boss.get(), 1, "caution", true);
    co_await PlayWait(1);
    Play(boss.get(), 1, "shoot");
    co_await PlayWait(0.3f);
    const Vector3 p = transform().position() + (member == M::BanOTren2 ? Vector3{0, 0, -2} : Vector3{});
    Spawn(*this, BanBallLaser, p, 3);
    Spawn(*this, ballLaser, p);
    if (member == M::BanOTren2) PlaySound(Sound::Others::bosstrum, 0.5f);
    // Resetting here makes the next rounds ordinary pairs again until maxcount is reached.
    count = 0;
    // The callback gets its own copy of the saved speed, so later writes to temp cannot change
    // what is restored. It also looks up the patrol afresh, because the pointer taken at the top
    // may no longer be valid when the timer fires.
    const float restore = temp;
    Timer::Schedule(*this, 0.5f, [this, restore] {
        if (MoveLaser::instance) MoveLaser::instance->speed = restore;
        if (boss) boss->AddAnimation(1, "idle", true, 0);
    });
    co_await PlayWait(6);
    co_await PlayWait(distance);
}

// Plays one full round for this member, closing wait included. A new Member needs a case that
// waits: without one this would finish at once and Loop would spin without a pause.
engine::Routine BossShooter::Once() {
    // Reads boss again at each use, so no raw pointer is carried across a co_await.
    auto skel = [this] { return boss.get(); };
    const Vector3 P = transform().position();
    // The side is settled before the wind-up, so animation, offset and projectile agree even if
    // the boss crosses the cannon's x meanwhile. The spawn point is read again after the wait, so
    // the shot leaves from where the boss is by then.
    const bool left = P.x < CannonPosition().x;
    switch (member) {
        case M::Ban1:
        case M::BanSkull:
        case M::BanThuong: {
            Play(skel(), 1, left ? "shoott" : "shootp", false, true);
            co_await PlayWait(member == M::BanSkull ? 0.3f : 0.5f);
            const Vector3 p = transform().position();
            if (member == M::Ban1) {
                Spawn(*this, ballBoss, p + (left ? Vector3{-0.6f, -0.3f, -5} : Vector3{0.5f, -0.3f, -5}), 5);
                PlaySound(Sound::Others::bossbienhinhban, 0.5f);
            } else if (member == M::BanSkull) {
                if (left) Spawn(*this, ballBossTrai, p + Vector3{-1, 1.1f, -2}, 5);
                else Spawn(*this, ballBossPhai, p + Vector3{1, 1.1f, -2}, 5);
                PlaySound(Sound::Others::bosstrum, 0.5f);
            } else {
                if (left) Spawn(*this, ballBossTrai, p + Vector3{-0.6f, -0.5f, -2}, 5);
                else Spawn(*this, ballBossPhai, p + Vector3{0.5f, -0.5f, -2}, 5);
                PlaySound(Sound::Others::Trungcannon, 0.5f);
                PlaySound(Sound::Others::bosstrum, 0.5f);
            }
            co_await PlayWait(distance);
            break;
        }
        case M::Ban: {
            Play(skel(), 1, "shoot", false, true);
            co_await PlayWait(0.5f);
            Spawn(*this, ballBoss, transform().position() + Vector3{-0.6f, -0.5f, -5});
            co_await PlayWait(distance);
            break;
        }
        case M::BanOGIua: {
            // distance is waited both before and after the shot: with 3 the first shot comes at
            // 3.4 and a round lasts 3 + 0.4 + 3 = 6.4.
            co_await PlayWait(distance);
            Play(skel(), 1, "shoot", false, true);
            co_await PlayWait(0.4f);
            Spawn(*this, ballBoss, transform().position() + Vector3{0, 0.5f, 0});
            PlaySound(Sound::Others::Trungcannon, 0.5f);
            co_await PlayWait(distance);
            break;
        }
        case M::BanOGIua1: {
            // The random lead keeps several such shooters out of step. With distance 3 a round
            // lasts between 3.4 and 6.4.
            co_await PlayWait(engine::Random::Range(0.0f, distance));
            Play(skel(), 1, "shoot", false, true);
            co_await PlayWait(0.4f);
            Spawn(*this, ballBoss, transform().position());
            PlaySound(Sound::Others::Trungcannon, 0.5f);
            co_await PlayWait(distance);
            break;
        }
        case M::BanOTren2:
        case M::BanOTren3: {
            // With maxcount 2, two rounds of paired shots raise count to 2 and the third round is
            // the volley.
            if (count >= maxcount) {
                co_await Volley();
                break;
            }
            const bool two = member == M::BanOTren2;
            const Vector3 off = two ? Vector3{0, 0, -2} : Vector3{};
            Play(skel(), 1, "shoot", false, true);
            co_await PlayWait(two ? 0.2f : 0.3f);
            // Each shot of the pair reads the position anew, so on a moving boss the two start
            // from different places.
            Spawn(*this, ballBossTrai, transform().position() + off, 5);
            co_await PlayWait(two ? 0.4f : 1.2f);
            Play(skel(), 1, "shoot", false, true);
            Spawn(*this, ballBossPhai, transform().position() + off, 5);
            if (two) {
                PlaySound(Sound::Others::bosstrum, 0.5f);
                PlaySound(Sound::Others::bosstrum, 0.5f);
            }
            ++count;
            co_await PlayWait(2 * distance);
            break;
        }
        // Plays no animation; its waits alone set the pace, first shot at 4 and then one every 11.
        case M::SpriteBan: {
            co_await PlayWait(4);
            Spawn(*this, ballBoss, transform().position() + Vector3{-0.1f, -0.1f, 0});
            co_await PlayWait(7);
            break;
        }
    }
}
