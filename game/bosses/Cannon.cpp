/*
 * Turns hits on the cannon into timed penalties on the shared BallShooter: a hit changes its speed
 * or firing flag at once, and a scheduled callback puts the value back. Start has to run before
 * the first hit, because it records the speed that the end of a freeze restores.
 */
#include "game/bosses/Cannon.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "game/level/ChainServices.h"
#include "game/shooter/BallShooter.h"
#include "game/shooter/GetCanonData.h"
#include "services/Timer.h"

void Cannon::Start() {
    BallShooter* sh = BallShooter::instance;
    if (!sh) return;
    sh->canShoot = false;
    // The callback looks the shooter up again, since it may be gone when the hold ends.
    Timer::Schedule(*this, START_HOLD, [] {
        if (BallShooter::instance) BallShooter::instance->canShoot = true;
    });
    // Read here and not in Freeze: a second hit during a freeze would otherwise record 0.3 as the
    // normal speed.
    iSpeed = sh->tocBan;
}

void Cannon::Freeze() {
    BallShooter* sh = BallShooter::instance;
    if (!sh) return;
    sh->tocBan = FROZEN_SPEED;
    sh->canShoot = false;
    if (sh->skeletonAnimation) {
        sh->skeletonAnimation->SetAnimation(1, GetCanonData::Animation("dongbang"), false);
        sh->skeletonAnimation->AddAnimation(1, GetCanonData::Animation("idle"), true, 0);
    }
    Timer::Schedule(*this, FREEZE_BLOCK, [] {
        if (BallShooter::instance) BallShooter::instance->canShoot = true;
    });
    Timer::Schedule(*this, FREEZE_SLOW, [this] {
        if (BallShooter::instance) BallShooter::instance->tocBan = iSpeed;
    });
    // The later deadline wins, so a new hit never shortens the look: hits at 10 and 11 leave it at
    // 13.5.
    frozenUntil = std::max(frozenUntil, engine::Time::now() + FREEZE_SLOW);
    PlaySound(Sound::Others::cannonxuathien, 0.5f);
}

void Cannon::OnTriggerEnter(engine::Collider& other) {
    const engine::GameObject& o = other.gameObject();
    const engine::Vector3 p = transform().position();
    // Stored before the tag is known; cry places its effect from these fields.
    x = p.x;
    y = p.y;
    auto cry = [this] {
        if (!CryEmo) return;
        engine::GameObject& fx = scene().Instantiate(CryEmo, {x, y, -1});
        scene().Destroy(fx, 2);
    };
    // Tags other than these four change nothing beyond the stored position.
    const std::string& tag = o.tag();
    if (tag == "Ball" || tag == "Ball1") {
        Freeze();
    } else if (tag == "Ball2") {
        Freeze();
        cry();
    } else if (tag == "BallLaser") {
        BallShooter* sh = BallShooter::instance;
        if (!sh) return;
        sh->canShoot = false;
        if (sh->skeletonAnimation) {
            sh->skeletonAnimation->SetAnimation(1, GetCanonData::Animation("cantshoot"), false);
            sh->skeletonAnimation->AddAnimation(1, GetCanonData::Animation("idle"), true, 0);
        }
        Timer::Schedule(*this, LASER_BLOCK, [] {
            if (BallShooter::instance) BallShooter::instance->canShoot = true;
        });
        blockedUntil = std::max(blockedUntil, engine::Time::now() + LASER_BLOCK);
        PlaySound(Sound::Others::cannonxuathien, 0.5f);
        cry();
    }
}
