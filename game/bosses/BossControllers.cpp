/*
 * Runs a boss from its hits to the won level. Subclasses lower the lives, either from a trigger
 * callback or by polling a chain counter, and the shared Update notices when none are left and
 * starts the death once. Death leads to Defeat, directly or after a delay, which removes the boss
 * and completes the level. Controllers register themselves in static instance pointers, and the
 * counters they mirror are static too, so both have to be set again when a new boss wakes.
 */
#include "game/bosses/BossControllers.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/bosses/HealthBars.h"
#include "game/chain/Sphere.h"
#include "game/level/ChainServices.h"
#include "game/level/MainController.h"
#include "game/level/SphereController.h"
#include "game/shooter/ScoreNumber.h"
#include "services/Timer.h"

using engine::Vector3;

BossManager* BossManager::instance = nullptr;
BossManagerDacBiet* BossManagerDacBiet::instance = nullptr;
BossManager2* BossManager2::instance = nullptr;
BossManager3* BossManager3::instance = nullptr;
BossManager4* BossManager4::instance = nullptr;

namespace {
constexpr int DEFEAT_BONUS = 20000;

// A fired ball: chain balls brushing past the boss are not shots at it.
Sphere* FiredBall(engine::Collider& other) {
    engine::GameObject& o = other.gameObject();
    if (!o.CompareTag("Sphere")) return nullptr;
    Sphere* s = o.GetComponent<Sphere>();
    // A ball without a Sphere component, or in any status but Flying, gives null, so callers need
    // only one test.
    return s && s->status == Sphere::Status::Flying ? s : nullptr;
}
}  // namespace

BossController* CurrentBoss() {
    // The first registered controller in this order wins, should a level hold more than one kind.
    if (BossManager::instance) return BossManager::instance;
    if (BossManagerDacBiet::instance) return BossManagerDacBiet::instance;
    if (BossManager2::instance) return BossManager2::instance;
    if (BossManager3::instance) return BossManager3::instance;
    if (BossManager4::instance) return BossManager4::instance;
    return nullptr;
}

void BossController::Start() {
    // A skeleton assigned beforehand is kept. The lookup comes before OnStart because the
    // subclasses queue their first animations there.
    if (!skeletonAnimation) skeletonAnimation = gameObject().GetComponent<engine::SkeletonAnimation>();
    OnStart();
}

void BossController::Update() {
    if (dying_) return;
    // Polling comes before the test, so a counter that reaches zero starts the death in the same
    // frame.
    Poll();
    if (lives <= 0) {
        // Set before BeginDeath so that the death cannot start again on later frames while the
        // delay runs.
        dying_ = true;
        BeginDeath();
    }
}

void BossController::React(Sound::Others sound, int track, Vector3 fxOffset, float fxLife) {
    PlaySound(sound, 0.5f);
    if (skeletonAnimation) {
        skeletonAnimation->SetAnimation(track, "trungdan", false);
        skeletonAnimation->AddAnimation(track, "idle", true, 0);
    }
    if (explosion) {
        // The effect appears at the skeleton, which may sit on another object than the controller.
        Vector3 at = (skeletonAnimation ? skeletonAnimation->transform().position() : transform().position()) + fxOffset;
        engine::GameObject& fx = scene().Instantiate(explosion, at);
        scene().Destroy(fx, fxLife);
    }
}

void BossController::BeginDeath() {
    if (skeletonAnimation) skeletonAnimation->SetAnimation(1, "die", true);
    PlaySound(Sound::Others::bossdie, 0.5f);
    Timer::Schedule(*this, deathDelay, [this] { Defeat(); });
}

void BossController::Defeat() {
    // Defeat is public and also called by the death timer; the count lets only the first call
    // score and complete the level.
    if (defeats_ > 0) return;
    ++defeats_;
    const Vector3 at = transform().position();
    // The object holding the skeleton is the one removed; the controller's own object goes only
    // when there is no skeleton. The position was read beforehand for the compliment.
    scene().Destroy(skeletonAnimation ? skeletonAnimation->gameObject() : gameObject());
    MainController* flow = MainController::instance;
    if (flow) flow->GiveCompliment(at, DEFEAT_BONUS);
    // The stars are taken while the bonus is on the score; the compliment's own flight adds it
    // for good afterwards.
    if (ScoreNumber::instance) ScoreNumber::instance->AddScore(DEFEAT_BONUS);
    if (flow) {
        // The flag is set first, so the level is already marked as won when completion runs.
        flow->isWin = true;
        flow->OnComplete();
    }
    // With 5000 points before the defeat, OnComplete runs at 25000 and the score is back at 5000
    // here.
    if (ScoreNumber::instance) ScoreNumber::instance->AddScore(-DEFEAT_BONUS);
}

// --- Hit by fired balls ----------------------------------------------------------------------

void BossManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void BossManager::OnStart() {
    if (skeletonAnimation) skeletonAnimation->AddAnimation(1, "idle", true, 0);
}

void BossManager::OnTriggerEnter(engine::Collider& other) {
    // The dying flag is raised in Update, not here, so two balls in one frame can both count and
    // take one life to -1; hence the test for zero or less there.
    if (dying() || !FiredBall(other)) return;
    PlaySound(Sound::Others::Trungboss, 0.5f);
    React(Sound::Others::trungboss2, 1, {0, 0, -1}, 3);
    // The health bar's counter is separate from the lives, so both must drop together.
    HealthBoss::hearth -= 1;
    lives -= 1;
}

void BossManagerDacBiet::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void BossManagerDacBiet::OnStart() {
    if (skeletonAnimation) skeletonAnimation->AddAnimation(0, "idle", true, 0);
}

void BossManagerDacBiet::OnTriggerEnter(engine::Collider& other) {
    Sphere* s = FiredBall(other);
    if (dying() || !s || s->type != Sphere::Type::Thunder) return;
    React(Sound::Others::trungbossbienhinh, 0, {0, 0, -1}, 3);
    HearthBossDacBiet::hearth -= 1;
    lives -= 1;
}

void BossManagerDacBiet::BeginDeath() {
    // Unlike the base version, the animation plays once and there is no death sound.
    if (skeletonAnimation) skeletonAnimation->SetAnimation(1, "die", false);
    Timer::Schedule(*this, deathDelay, [this] { Defeat(); });
}

// --- Mirrors of chain counters ---------------------------------------------------------------

void CounterBoss::OnStart() {
    PlaySound(Sound::Others::boss2xuathien, 0.5f);
    if (skeletonAnimation) {
        skeletonAnimation->SetAnimation(1, "hello", false);
        skeletonAnimation->AddAnimation(1, "idle", true, 0);
    }
}

void CounterBoss::Poll() {
    const int now = Counter();
    // A counter equal to or above the lives changes nothing, so a boss is not healed by it. With 5
    // lives and a counter of 3, the lives become 3.
    if (now >= lives) return;
    lives = now;  // several falls in one frame: one reaction for all of them
    React(Sound::Others::trungbossbienhinh, 1, {0.5f, 0.5f, -1}, 2);
}

// No death animation and no deathDelay here: the level is won in the frame the counter runs out.
void CounterBoss::BeginDeath() { Defeat(); }

void BossManager2::Awake() {
    instance = this;
    // The counter is static and may still hold a value from an earlier level; a low leftover would
    // cost lives on the first poll.
    Counter() = lives;
}
void BossManager2::OnDestroy() {
    if (instance == this) instance = nullptr;
}
int& BossManager2::Counter() const { return SphereController::a; }

void BossManager3::Awake() {
    instance = this;
    Counter() = lives;
}
void BossManager3::OnDestroy() {
    if (instance == this) instance = nullptr;
}
int& BossManager3::Counter() const { return Sphere::a; }

void BossManager4::Awake() {
    instance = this;
    Counter() = lives;
}
void BossManager4::OnDestroy() {
    if (instance == this) instance = nullptr;
}
int& BossManager4::Counter() const { return Sphere::c; }
