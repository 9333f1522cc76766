/*
 * Runs obstacles as endless coroutines that wait, spawn or toggle something, and wait again.
 * Sliding obstacles are tied to their spawner through its static instance and read its speed every
 * frame, so a changed speed also affects those already out.
 */
#include "game/bosses/Obstacles.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "game/bosses/BossCommon.h"
#include "game/level/ChainServices.h"
#include "game/level/GameState.h"

using namespace BossCommon;

engine::Routine ConChanBossBan::Loop() {
    // This single wait offsets the rhythm: with ThoiGianHien 3, spawns come at 3, 9 and 15
    // seconds.
    co_await PlayWait(ThoiGianHien);
    for (;;) {
        const bool bomb = engine::Random::Range(0, 3) == 0;
        // Without a bomb template the draw falls back to VatChan, so no turn is lost.
        Spawn(*this, bomb && VatChanBoomp ? VatChanBoomp : VatChan, vitri);
        ++spawned;
        co_await PlayWait(2 * ThoiGianHien);
    }
}

engine::Routine HienThiConChanMarboDiNgang::Loop() {
    co_await PlayWait(ThoiGianHien);
    for (;;) {
        Spawn(*this, VatChan, vitri);
        ++spawned;
        co_await PlayWait(2 * ThoiGianHien);
    }
}

engine::Routine ConChanHienRa::Loop() {
    co_await PlayWait(ThoiGianHien);
    for (;;) {
        // Points past the third are never drawn. An empty list skips the spawn but still reaches
        // the wait below, which keeps the loop from spinning.
        const int n = std::min<int>(3, static_cast<int>(vitri.size()));
        if (n > 0) {
            engine::GameObject* o = Spawn(*this, boss, vitri[engine::Random::Range(0, n)], ThoiGianHien);
            hove = o;
            ++spawned;
        }
        co_await PlayWait(2 * ThoiGianHien);
    }
}

void SlidingObstacle::Update() {
    if (source == Source::ConChanBossBan) {
        // If the spawner is gone, the last speed read stays in use.
        if (ConChanBossBan::instance) speed = ConChanBossBan::instance->speed;
    } else if (HienThiConChanMarboDiNgang::instance) {
        speed = HienThiConChanMarboDiNgang::instance->speed;
    }
    const float step = GameState::pauseGame ? 0 : speed * engine::Time::deltaTime();
    const engine::Vector3 axis = left ? transform().right() * -1.0f : transform().right();
    transform().Translate(axis * step);
    const float x = transform().position().x;
    // Only the edge for its own direction is tested, so an obstacle may start beyond the opposite
    // one.
    if (left ? x < -3.5f : x > 3.5f) engine::Destroy(gameObject());
}

void TatHienVatChan::Start() {
    if (VatChan) VatChan->SetActive(false);
    StartRoutine(Blink());
}

engine::Routine TatHienVatChan::Blink() {
    for (;;) {
        co_await PlayWait(static_cast<float>(a));
        if (VatChan) VatChan->SetActive(true);
        co_await PlayWait(static_cast<float>(b));
        if (VatChan) VatChan->SetActive(false);
    }
}

void ConBossBanOGiua::Start() {
    if (!boss) boss = gameObject().GetComponent<engine::SkeletonAnimation>();
    Play(boss.get(), 1, "idle", true);
    StartRoutine(Loop());
}

engine::Routine ConBossBanOGiua::Loop() {
    for (;;) {
        co_await PlayWait(distance);
        Play(boss.get(), 1, "shoot", false, true);
        // Lets the shoot animation run before the projectile appears. With distance 3 the first
        // shot comes at 3.4 seconds and the next at 9.8.
        co_await PlayWait(0.4f);
        Spawn(*this, ballBoss, transform().position() + engine::Vector3{0, 0, -3});
        PlaySound(Sound::Others::Trungcannon, 0.5f);
        co_await PlayWait(distance);
    }
}

void Delete::OnTriggerEnter(engine::Collider& other) {
    // Only the obstacle is removed here; the ball is left as it is.
    if (other.gameObject().CompareTag("Sphere")) engine::Destroy(gameObject());
}
