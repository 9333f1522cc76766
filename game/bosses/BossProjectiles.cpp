/*
 * Flies what bosses send at the cannon: BossBall, the falling MoveDown and the ticking BombTime. A
 * ball notes the cannon's place in Awake, waits for Start to learn where it was put, then steps in
 * Update, either steering by a heading or moving towards a point, until it reaches its end height
 * or touches its target. BossBall and MoveDown move by Dt, so a pause holds them still. BombTime
 * runs as a routine and calls MainController::OnComplete at zero.
 */
#include "game/bosses/BossProjectiles.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/bosses/BossAppear.h"
#include "game/bosses/BossCommon.h"
#include "game/bosses/BossShooters.h"
#include "game/level/GameState.h"
#include "game/level/MainController.h"
#include "game/level/SphereController.h"
#include "game/chain/Sphere.h"
#include "game/shooter/PlayUtils.h"

using engine::Vector3;
using K = BossBall::Kind;

namespace {
float Dt() { return GameState::pauseGame ? 0 : engine::Time::deltaTime(); }

Vector3 Flat(Vector3 v) { return {v.x, v.y, 0}; }

// Positions of every chain ball, path by path, front first.
std::vector<Vector3> ChainPositions() {
    // Only balls in the Moving state count. Without a MainController the list is empty, which
    // ChooseChainTarget turns into -1.
    std::vector<Vector3> out;
    if (!MainController::instance) return out;
    for (auto& c : MainController::instance->sphereControllers) {
        if (!c) continue;
        for (auto& s : c->spheres)
            if (s && s->status == Sphere::Status::Moving) out.push_back(s->position());
    }
    return out;
}
}  // namespace

// The tests keep the index in range: 4 or 5 is drawn only when n is at least 6. Range leaves out
// its upper end, so n = 4 draws from 0, 1 and 2.
int ChooseChainTarget(int n) {
    if (n <= 0) return -1;
    if (n >= 6 && engine::Random::Range(0, 10) < 6) return engine::Random::Range(4, 6);
    if (n == 2) return 0;
    return n > 1 ? engine::Random::Range(0, n - 1) : 0;
}

float BossBall::SharedSpeed() { return HienBoss2Tay::instance ? HienBoss2Tay::instance->speed : 3.0f; }

bool BossBall::Homing() const {
    return kind == K::BallSkullPhai || kind == K::BallSkullTrai || kind == K::BallBossKunai || kind == K::BallBossKunai1;
}

// Speed matters only to the kinds Homing names; the others pick a local speed in Update.
void BossBall::Awake() {
    const Vector3 c = BossCommon::CannonPosition();
    x = c.x;
    y = c.y;
    z = c.z;
    u = x;
    v = y;
    if (kind == K::BallSkullPhai || kind == K::BallBossKunai1) Speed = 5;
    if (kind == K::BallSkullTrai) Speed = 10;
    if (kind == K::BallBossKunai) Speed = 5;
    if (kind == K::BallBossKunai1) Speed = 3;
}

void BossBall::Start() {
    // Where it appears is known only now: the copy is placed after it is made.
    started_ = true;
    const Vector3 p = transform().position();
    if (kind == K::BallParabolPhai || kind == K::BallParabolTrai) {
        float bossY = BanThuong::instance ? BanThuong::instance->transform().position().y : p.y;
        // The height where the curve turns, midway between cannon and boss: with the cannon at -4
        // and the boss at 4, k is 0.
        k = (y + bossY) * 0.5f;
    }
    if (kind == K::BallBossKunai1) {
        // With no chain ball to pick, x and y still hold the cannon's position from Awake.
        std::vector<Vector3> chain = ChainPositions();
        int pick = ChooseChainTarget(static_cast<int>(chain.size()));
        if (pick >= 0) {
            x = chain[pick].x;
            y = chain[pick].y;
        }
    }
    TargetPosition = {x, y, z};
    if (Homing()) {
        // A homing ball sets off downwards in a random fan. With the default spread, r = (100, 50)
        // gives BallSkullPhai (1, -0.5), about (0.89, -0.45) once normalized.
        Vector3 r{engine::Random::Range(SpreadMin.x, SpreadMax.x), engine::Random::Range(SpreadMin.y, SpreadMax.y), 0};
        const float sign = kind == K::BallSkullPhai ? 1.0f : -1.0f;
        heading = Flat(Vector3{sign * 0.01f * r.x, -0.01f * r.y, 0});
        if (heading.SqrMagnitude() < 1e-8f) heading = Flat(TargetPosition - p);
        heading = heading.Normalized();
    }
}

void BossBall::Update() {
    if (!started_) return;
    const float dt = Dt();
    const Vector3 c = BossCommon::CannonPosition();
    u = c.x;
    v = c.y;
    Vector3 p = transform().position();
    if (Homing()) {
        // The turn sharpens with flight time. At dt = 0.02 the first step raises DampingStart from
        // 3 to 3.06 and blends about 6% towards the target; a second later it is about 12%. The
        // cap at 1 keeps a long frame from overshooting.
        DampingStart += DampingSpeed * dt;
        Vector3 want = Flat(TargetPosition - p);
        if (want.SqrMagnitude() > 1e-8f) {
            float f = std::min(1.0f, dt * DampingStart);
            heading = Vector3::Lerp(heading, want.Normalized(), f).Normalized();
        }
        transform().SetPosition(p + heading * (Speed * dt));
        transform().SetRotation(engine::Quaternion::FromToRotation(Vector3{0, -1, 0}, heading));
        p = transform().position();
        // This kind may aim at a chain ball, so leaving the box ends it, not reaching a height.
        if (kind == K::BallBossKunai1) {
            if (!(p.x > -3 && p.x < 3 && p.y > -4 && p.y < 4)) engine::Destroy(gameObject());
            return;
        }
        const float floor = kind == K::BallBossKunai ? y + 0.1f : y;
        if (p.y <= floor) engine::Destroy(gameObject());
        return;
    }
    float speed = 3;
    Vector3 target{x, y, 0};
    switch (kind) {
        case K::BallSprite: speed = 2; break;
        case K::BallLaser: speed = 12; break;
        case K::Ball1:
        case K::Ball2: speed = SharedSpeed(); target = {x, y, z}; break;
        case K::BallParabolPhai:
        case K::BallParabolTrai: {
            speed = SharedSpeed();
            const float step = kind == K::BallParabolPhai ? 0.05f : -0.05f;
            // BallParabolPhai's target slides left while the ball is above k and right below it;
            // BallParabolTrai's does the opposite. Only x shifts, so the ball still comes down to
            // y.
            i += p.y > k ? -step : step;
            target = {x + i, y, z};
            break;
        }
        default: break;
    }
    transform().SetPosition(Vector3::MoveTowards(p, target, speed * dt));
    if (kind != K::BallLaser) transform().Rotate({0, 0, 1}, 1.0f * dt);
    p = transform().position();
    // These kinds end on the exact target height, which relies on MoveTowards stopping at the
    // target and not past it.
    const bool exact = kind == K::BallSprite || kind == K::Ball1 || kind == K::BallParabolPhai || kind == K::BallParabolTrai;
    if (exact ? p.y == y : p.y <= y) engine::Destroy(gameObject());
    else if ((kind == K::BallParabolPhai || kind == K::BallParabolTrai) && p.x < -5) engine::Destroy(gameObject());
}

void BossBall::OnTriggerEnter(engine::Collider& other) {
    if (kind == K::BallBossKunai1) {
        if (other.gameObject().CompareTag("Sphere")) engine::Destroy(gameObject());
        return;
    }
    if (!other.gameObject().CompareTag("Cannon")) return;
    Arrive();
}

void BossBall::Arrive() {
    engine::Destroy(gameObject());
    if (!CryEmo) return;
    // Ball1 bursts where the cannon is now, the others at the point they were aimed at. Balls that
    // end by height never get here and leave no effect.
    const Vector3 at = kind == K::Ball1 ? Vector3{u, v, -1} : Vector3{x, y, -1};
    const float life = kind == K::BallParabolPhai || kind == K::BallParabolTrai ? 1.0f : 2.0f;
    BossCommon::Spawn(*this, CryEmo, at, life);
}

// --- MoveDown -----------------------------------------------------------------------------------

void MoveDown::Awake() {
    const Vector3 c = BossCommon::CannonPosition();
    x = c.x;
    y = c.y;
    z = c.z;
    born_ = engine::Time::now();
}

void MoveDown::Update() {
    if (engine::Time::now() - born_ < DELAY) return;
    transform().Translate({0, -SPEED * Dt(), 0});
    // From y = 4 the bomb passes -8 after 1.2 seconds of falling.
    if (transform().position().y < -8) engine::Destroy(gameObject());
}

void MoveDown::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Cannon")) return;
    engine::Destroy(gameObject());
    const Vector3 c = BossCommon::CannonPosition();
    if (PlayUtils::instance && PlayUtils::instance->bombExplosion)
        BossCommon::Spawn(*this, PlayUtils::instance->bombExplosion, {c.x, c.y, -2}, 1);
}

// --- BombTime -----------------------------------------------------------------------------------

void BombTime::Start() { Arm(engine::Random::Range(6, 9)); }

void BombTime::Arm(int count) {
    // The old routine stops first, or two would both lower a. Count ends only on exactly zero, so
    // count must not be negative.
    StopAllRoutines();
    a = count;
    StartRoutine(Count());
}

engine::Routine BombTime::Count() {
    for (;;) {
        if (a == 0) {
            if (MainController::instance) MainController::instance->OnComplete();
            co_return;
        }
        a -= 1;
        if (timer && a < static_cast<int>(so.size())) timer->sprite = so[a];
        // The wait equals the number just reached, so the steps shorten: from 6 it goes 5, 4, 3,
        // 2, 1, 0 and waits 15 in all before OnComplete.
        co_await BossCommon::PlayWait(static_cast<float>(a));
    }
}
