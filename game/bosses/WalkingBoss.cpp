/*
 * Drives bosses that move between patrol points. Move, Move3 and MarboAiCapdingang1 each start one
 * endless routine from Start, which alternates between travelling and shooting and then picks the
 * next point. PatrolBoss has no routine and advances a little in each Update. Movement that takes
 * several frames goes through Step, so pausing the game freezes it in place.
 */
#include "game/bosses/WalkingBoss.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "game/bosses/BossCommon.h"
#include "game/bosses/BossControllers.h"
#include "game/level/ChainServices.h"
#include "game/level/GameState.h"

using engine::Vector3;
using namespace BossCommon;

namespace {
// Distance for this frame: speed 2 with a frame of 0.02 s gives 0.04, and a paused game gives 0,
// so movement loops keep running without advancing.
float Step(float speed) { return GameState::pauseGame ? 0 : speed * engine::Time::deltaTime(); }
}  // namespace

// --- Move ---------------------------------------------------------------------------------------

void Move::Start() {
    if (!skeletonAnimation) skeletonAnimation = gameObject().GetComponent<engine::SkeletonAnimation>();
    // Places the boss at its first target, with z forced to 0. If currentPos.z is 0 too, Walk
    // skips its movement loop and shoots at once.
    transform().SetPosition({currentPos.x, currentPos.y, 0});
    temp = speed;
    Play(skeletonAnimation.get(), 1, "idle", true);
    StartRoutine(Walk());
}

engine::Routine Move::Walk() {
    for (;;) {
        // Ends by comparing positions, so it relies on MoveTowards landing on the target instead
        // of passing it.
        while (transform().position() != currentPos) {
            transform().SetPosition(Vector3::MoveTowards(transform().position(), currentPos, Step(speed)));
            co_await PlayWait(0.01f);
        }
        ++arrivals;
        // speed is 0 during the halt and comes back from temp afterwards, so a speed assigned from
        // outside during the halt is overwritten.
        temp = speed;
        speed = 0;
        Play(skeletonAnimation.get(), 1, "shoot");
        PlaySound(Sound::Others::Trungcannon, 0.5f);
        co_await PlayWait(0.6f);
        Spawn(*this, ballTemplate, transform().position() + Vector3{-0.5f, 0.5f, -5});
        co_await PlayWait(1);
        Play(skeletonAnimation.get(), 1, "idle", true);
        speed = temp;
        // The optional third point is handed over as a pointer, null when it is not set.
        currentPos = NextPoint(transform().position(), A, B, C ? &*C : nullptr, currentPos);
    }
}

// --- Move3 --------------------------------------------------------------------------------------

void Move3::Start() {
    if (!skeletonAnimation) skeletonAnimation = gameObject().GetComponent<engine::SkeletonAnimation>();
    transform().SetPosition({currentPos.x, currentPos.y, 0});
    Play(skeletonAnimation.get(), 0, "idle", true);
    StartRoutine(Walk());
}

engine::Routine Move3::Walk() {
    for (;;) {
        // With speed at 0 the boss stays where it is but still shoots. Unlike Start, this also
        // applies the target's z.
        if (speed > 0) transform().SetPosition(currentPos);  // the approach completes within the frame
        ++arrivals;
        temp = speed;
        speed = 0;
        Play(skeletonAnimation.get(), 0, "shoot");
        PlaySound(Sound::Others::trungboss2, 0.5f);
        co_await PlayWait(0.4f);
        Spawn(*this, iceTemplate, transform().position());
        Play(skeletonAnimation.get(), 0, "idle", true);
        // A full stop lasts 0.4 + contTime, so 3.4 with the default of 3.
        co_await PlayWait(contTime);
        Play(skeletonAnimation.get(), 0, "idle", true);
        speed = temp;
        currentPos = NextPoint2(transform().position(), A, B, currentPos);
    }
}

// --- MarboAiCapdingang1 -------------------------------------------------------------------------

void MarboAiCapdingang1::changeDirection() {
    currentPos = NextPoint(transform().position(), A, B, C ? &*C : nullptr, currentPos);
}

void MarboAiCapdingang1::Start() {
    if (!skeletonAnimation) skeletonAnimation = gameObject().GetComponent<engine::SkeletonAnimation>();
    transform().SetPosition(startPos);
    currentPos = startPos;
    Play(skeletonAnimation.get(), 0, "idle", true);
    // Must follow the two assignments above, since the next point is chosen from the current
    // position and currentPos.
    changeDirection();
    StartRoutine(Cycle());
}

engine::Routine MarboAiCapdingang1::Cycle() {
    // Looks the skeleton up again at each use, so no raw pointer is held across a wait.
    auto skel = [this] { return skeletonAnimation.get(); };
    for (;;) {
        // Checked once per stop, before the shooting rounds. Only z changes, and the rounds still
        // run.
        if (BossController* boss = CurrentBoss(); boss && boss->lives < 0) {
            Vector3 p = transform().position();
            transform().SetPosition({p.x, p.y, 2});
        }
        // contTime counts rounds at this stop, while count carries over between stops. With
        // luotban 3 and maxcount 2, a stop gives two double shots and a laser volley; with luotban
        // 4 the next stop would begin with count at 1.
        while (contTime < luotban) {
            Play(skel(), 1, "idle", true);
            co_await PlayWait(timeBan);
            contTime += 1;
            if (count < maxcount) {
                PlaySound(Sound::Others::bosstrum, 0.5f);
                Play(skel(), 1, "shoot", false, true);
                co_await PlayWait(0.3f);
                Spawn(*this, ballBossTrai, transform().position() + Vector3{0, 0, -2});
                co_await PlayWait(0.4f);
                Play(skel(), 1, "shoot", false, true);
                Spawn(*this, ballBossPhai, transform().position() + Vector3{0, 0, -5});
                ++count;
            } else {
                Play(skel(), 1, "caution", true);
                co_await PlayWait(1);
                engine::GameObject* flashes[2] = {nullptr, nullptr};
                for (int k = 0; k < 2; ++k) {
                    Play(skel(), 1, "shoot", false, true);
                    co_await PlayWait(0.3f);
                    const Vector3 p = transform().position() + Vector3{0, 0, -2};
                    flashes[k] = Spawn(*this, BanBallLaser, p);
                    Spawn(*this, ballLaser, p);
                    PlaySound(Sound::Others::bosstrum, 0.5f);
                    if (k == 0) co_await PlayWait(0.5f);
                }
                // Scheduled after both shots, so the first flash stays about 0.8 longer than the
                // second.
                for (engine::GameObject* f : flashes)
                    if (f) scene().Destroy(*f, 3);
                count = 0;
                co_await PlayWait(0.5f);
            }
            Play(skel(), 0, "idle", true);
        }
        contTime = 0;
        while (transform().position() != currentPos) {
            transform().SetPosition(Vector3::MoveTowards(transform().position(), currentPos, Step(speed)));
            co_await PlayWait(0.01f);
        }
        ++walks;
        changeDirection();
    }
}

// --- Patrols ------------------------------------------------------------------------------------

void PatrolBoss::Start() {
    if (!skeletonAnimation) skeletonAnimation = gameObject().GetComponent<engine::SkeletonAnimation>();
    Play(skeletonAnimation.get(), IdleTrack(), "idle", true);
    PlaySound(Sound::Others::boss2xuathien, 0.5f);
    transform().SetPosition(startPoint);
    curPos = startPoint;
    // nexPos changes only when the boss stands on A, B or C, so startPoint must equal one of them
    // or the boss never leaves it.
    nexPos = startPoint;
}

void PatrolBoss::Update() {
    const Vector3 at = transform().position();
    // The new target is chosen and the first step taken in the same Update, so the boss does not
    // rest at a point.
    if (at == A) nexPos = B;
    else if (at == B) nexPos = C ? *C : A;
    else if (C && at == *C) nexPos = A;
    if (at != nexPos) transform().SetPosition(Vector3::MoveTowards(at, nexPos, Step(speed)));
    else curPos = at;
}
