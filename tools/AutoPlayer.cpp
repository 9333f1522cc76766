#include "tools/AutoPlayer.h"
#include "tools/AutoPlayerBoss.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/chain/Sphere.h"
#include "game/level/GameState.h"
#include "game/level/MainController.h"
#include "game/level/SphereController.h"
#include "game/shooter/BallShooter.h"
#include "game/shooter/CProgress.h"
#include "game/shooter/UIEvent.h"
#include "engine/ui/Button.h"
#include "services/ads/ServiceOverlay.h"
#include "ui/screens/CompleteDialog.h"
#include "ui/screens/DialogController.h"
#include "ui/screens/VideoBack.h"
#include "ui/screens/Widgets.h"

using engine::Vector3;
using Type = SphereKinds::Type;

namespace {
constexpr float kReach = 0.54f;        // a shot may touch a ball whose centre passes this close
// A shot steps 0.2 a frame: its line must pass well inside the contact reach (0.525) of a ball
// for one of its steps to touch it.
constexpr float kSureReach = 0.4f;
constexpr float kMovedOn = 0.05f;  // a missed target that moved this far is worth a new try
constexpr float kViewHalfWidth = 3.5f;  // balls beyond are off screen: not worth a shot
constexpr float kViewHalfHeight = 5.6f;
constexpr float kMatch = 1000;  // shot values, by tier
constexpr float kPair = 300;
constexpr float kThrowAway = 100;

bool IsColour(Type t) { return SphereKinds::IsColor(t); }

/// Equal-colour run through the linked neighbours of `s`, `s` included.
int RunLength(const Sphere& s) {
    int n = 1;
    for (const Sphere* p = s.leader(); p && p->type == s.type && p->status == Sphere::Status::Moving; p = p->leader()) ++n;
    for (const Sphere* p = s.follower(); p && p->type == s.type && p->status == Sphere::Status::Moving; p = p->follower()) ++n;
    return n;
}

// The score and stars the level's progress bar shows.
void ReadProgress(const MainController& mc, AutoPlayResult& r) {
    if (!mc.progress) return;
    r.fell = mc.numBallFallHoles;
    r.score = static_cast<int>(mc.progress->Current());
    r.stars = mc.progress->GetReachedTarget();
}
}  // namespace

std::string AutoPlayResult::ToJson() const {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "{\"level\": %d, \"result\": \"%s\", \"score\": %d, \"stars\": %d, \"frames\": %lld, "
                  "\"shots\": %d, \"seconds\": %.2f}",
                  level, !finished ? "unfinished" : (won ? "won" : "lost"), score, stars, frames, shots, seconds);
    return buf;
}

void AutoPlayer::Start() { startFrame_ = engine::Time::frameCount(); }

AutoPlayResult AutoPlayer::SoFar() const {
    AutoPlayResult r = result_;
    if (r.finished) return r;
    if (MainController* mc = MainController::instance) {
        r.level = mc->level;
        ReadProgress(*mc, r);
    }
    r.frames = started() ? engine::Time::frameCount() - startFrame_ : 0;
    r.seconds = r.frames / 60.0;
    return r;
}

void AutoPlayer::Update() {
    if (done_ && (!goOnAfterLevel || leaving_) && !pressing_) return;
    MainController* mc = MainController::instance;
    if (!mc) return;
    result_.level = mc->level;
    // Shots are counted every frame, whatever the player does in it, so a replay's watcher
    // counts the same.
    if (!done_) WatchShot();
    if (pressing_) {
        Release();
        return;
    }
    if (HandleDialogs() || done_) return;
    if (mc->status == MainController::Status::Completed) {
        // A scene without dialogs ends at the flow's word; otherwise the complete dialog tells.
        if (!DialogController::instance) Finish(nullptr);
        return;
    }
    if (watchOnly) return;
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    Think();
}

void AutoPlayer::Finish(const CompleteDialog* shown) {
    MainController* mc = MainController::instance;
    done_ = true;
    result_.finished = true;
    if (shown) {
        result_.won = shown->isWin;
        result_.score = shown->score;
        result_.stars = shown->numStars;
        result_.fell = mc ? mc->numBallFallHoles : 0;
    } else {
        result_.won = mc->isWin;
        ReadProgress(*mc, result_);
    }
    result_.frames = engine::Time::frameCount() - startFrame_;
    result_.seconds = result_.frames / 60.0;
    if (onFinished) onFinished(result_);
}

bool AutoPlayer::HandleDialogs() {
    DialogController* dialogs = DialogController::instance.get();
    Dialog* d = dialogs ? dialogs->current.get() : nullptr;
    const bool card = ServiceOverlay::IsModalShowing();
    if (!d && !card) return false;
    // A player answers once the dialog has finished opening; the level's result is read then,
    // even under an ad.
    const bool ready = d && d->IsShowing() && d->IsIdle();
    auto* complete = ready ? dynamic_cast<CompleteDialog*>(d) : nullptr;
    if (complete && !done_) Finish(complete);
    if (card) {
        // An ad over the screen: closed as soon as it may be (a video early, for no reward).
        if (engine::GameObject* close = ServiceOverlay::ActiveButton("close"); close && !watchOnly)
            PressScreen(Widgets::ScreenPointOf(*close));
        return true;
    }
    if (!ready) return true;
    if (dynamic_cast<VideoBack*>(d)) {
        if (!watchOnly) PressButton(*d, "giveup");  // the continue offer: never taken
    } else if (complete && goOnAfterLevel && !leaving_ && !watchOnly) {
        leaving_ = true;
        PressButton(*d, "map");
    }
    return true;
}

void AutoPlayer::PressButton(Dialog& dialog, const std::string& name) {
    for (engine::Button* b : dialog.gameObject().GetComponentsInChildren<engine::Button>()) {
        if (b->gameObject().name() != name) continue;
        PressScreen(Widgets::ScreenPointOf(b->gameObject()));
        return;
    }
    std::fprintf(stderr, "auto-player: the %s dialog has no button \"%s\"\n", dialog.gameObject().name().c_str(),
                 name.c_str());
}

bool AutoPlayer::Ready() const {
    BallShooter* sh = BallShooter::instance;
    if (!sh || !sh->slots[0].sphere || sh->isReplacing || sh->isExchanging || !sh->canShoot) return false;
    if (!GameState::IsNormal() || GameState::pauseGame || DialogController::AnyDialogShowing()) return false;
    return true;
}

Vector3 AutoPlayer::Predict(const Sphere& s, Vector3 from) const {
    // Where the ball will be when the shot arrives: along its heading at its segment's speed.
    Sphere* head = const_cast<Sphere&>(s).GetHead();
    float speed = head ? head->speed : 0;
    Vector3 pos = s.position();
    Vector3 heading = (s.destination() - pos).Normalized();
    float flight = Vector3::Distance(pos, from) / (Sphere::FLYING_SPEED * std::max(0.1f, BallShooter::instance->tocBan));
    return pos + heading * (speed * flight);
}

AutoPlayer::Hit AutoPlayer::FirstHit(Vector3 from, Vector3 dir) const {
    Hit best;
    float bestT = 1e9f;
    for (auto& cref : MainController::instance->sphereControllers) {
        SphereController* c = cref.get();
        if (!c) continue;
        for (auto& r : c->spheres) {
            Sphere* s = r.get();
            if (!s || s->status != Sphere::Status::Moving || s->type == Type::Pusher) continue;
            Vector3 d = s->position() - from;
            float t = Vector3::Dot(d, dir);
            if (t <= 0 || t >= bestT) continue;
            Vector3 perp = d - dir * t;
            if (perp.SqrMagnitude() < kReach * kReach) {
                bestT = t;
                best = {s, perp.Magnitude()};
            }
        }
    }
    return best;
}

bool AutoPlayer::SureHit(const Hit& hit) { return hit.ball && hit.offset <= kSureReach; }

void AutoPlayer::WatchShot() {
    BallShooter* sh = BallShooter::instance;
    Sphere* flying = sh ? sh->flyingBall.get() : nullptr;
    if (Sphere* watched = lastFlying_.get(); watched && watched->status != Sphere::Status::Flying &&
                                             watched->status != Sphere::Status::Destroyed)
        shotTouched_ = true;  // it joined the chain, or blew up on something
    if (flying == lastFlying_.get()) return;
    // The watched ball is gone (or another one flies): it left the board untouched?
    if (!shotTouched_ && shotTarget_.ball) {
        ++result_.missedShots;
        std::erase_if(missed_, [](const Target& m) {
            return !m.ball || Vector3::Distance(m.at, m.ball->position()) >= kMovedOn;
        });
        missed_.push_back(shotTarget_);
    }
    lastFlying_ = flying;
    shotTarget_ = {};
    shotTouched_ = true;
    if (!flying) return;
    ++result_.shots;
    if (SphereKinds::IsColor(flying->type) && aimedAt_.ball) {
        shotTarget_ = aimedAt_;
        shotTouched_ = false;
    }
    aimedAt_ = {};
}

bool AutoPlayer::MissedBefore(const Sphere& target) const {
    for (const Target& m : missed_)
        if (m.ball.get() == &target && Vector3::Distance(m.at, target.position()) < kMovedOn) return true;
    return false;
}

float AutoPlayer::Evaluate(const Sphere& hit, int ballType, bool& match) const {
    // Tiers: a completed group, then a special shot, then a pair that prepares one; anything
    // else is worth less than throwing the ball away (see Think).
    match = false;
    const Type t = static_cast<Type>(ballType);
    // Danger: the closer to the hole, the more a shot there is worth.
    const float danger = 20.f / (1.f + hit.GetDistanceToEnd());
    if (t == Type::MultiColor) {
        if (!IsColour(hit.type)) return 1;
        int run = RunLength(hit);
        match = run >= 2;
        return match ? kMatch + run * 20 + danger * 30 : kPair + danger;
    }
    if (t == Type::Bomb || t == Type::Fire || t == Type::Laser || t == Type::Arrow || t == Type::Thunder ||
        t == Type::Ultimate || t == Type::Color) {
        match = true;  // blasts and special shots are best spent near the hole
        return kMatch + danger * 50;
    }
    if (!IsColour(hit.type) || hit.type != t) return 1 + danger * 0.01f;
    int run = RunLength(hit) + 1;
    match = run >= 3;
    if (match) return kMatch + run * 20 + danger * 30;
    return kPair + danger * 10;
}

AutoPlayer::Aim AutoPlayer::BestAim(int ballType) const {
    BallShooter* sh = BallShooter::instance;
    const Vector3 from = sh->BasePosition();
    const bool slides = sh->type != BallShooter::Type::Rotate;
    Aim best;
    if (auto t = AutoPlayerBoss::BestTarget(ballType, from, kMatch, kPair)) {
        best.point = t->point;
        best.value = t->value;
        best.match = true;
    }
    for (auto& cref : MainController::instance->sphereControllers) {
        SphereController* c = cref.get();
        if (!c) continue;
        for (auto& r : c->spheres) {
            Sphere* s = r.get();
            if (!s || s->status != Sphere::Status::Moving || s->type == Type::Pusher) continue;
            Vector3 p = Predict(*s, from);
            if (std::fabs(p.x) > kViewHalfWidth || std::fabs(p.y) > kViewHalfHeight) continue;
            Vector3 origin = slides ? Vector3(p.x, from.y, 0) : from;
            Vector3 dir = slides ? Vector3(0, 1, 0) : (p - origin).Normalized();
            if (dir.SqrMagnitude() < 0.5f) continue;
            // Only a ball the shot surely touches is worth it: one it may graze on the way to
            // another is a target it cannot count on, and so is one the last shot missed.
            Hit hit = FirstHit(origin, dir);
            if (!SureHit(hit) || MissedBefore(*hit.ball)) continue;
            const float reach = Vector3::Dot(hit.ball->position() - origin, dir);
            if (AutoPlayerBoss::Blocked(origin, dir, reach)) continue;
            // A pickup on the way takes the shot; items are weighed apart (ConsiderItems).
            if (ItemOnLine(origin, dir, reach)) continue;
            bool match = false;
            float v = AutoPlayerBoss::ChainShotValue(*hit.ball, ballType, Evaluate(*hit.ball, ballType, match), kMatch);
            if (v > best.value) {
                best.value = v;
                best.match = match;
                best.point = origin + dir * 2.0f;
                best.target = hit.ball;
            }
        }
    }
    return best;
}

void AutoPlayer::Think() {
    if (!Ready()) return;
    if (useAids && UseAids()) return;
    BallShooter* sh = BallShooter::instance;
    Sphere* cur = sh->slots[0].sphere.get();
    Sphere* next = sh->slots[1].sphere.get();
    Aim a = BestAim(static_cast<int>(cur->type));
    if (a.value < kThrowAway) ThrowAway(a);
    if (next && swapsSinceShot_ == 0 && UIEvent::instance) {
        Aim b = BestAim(static_cast<int>(next->type));
        if (b.value < kThrowAway) ThrowAway(b);
        if (Tier(b.value) > Tier(a.value)) {
            // Touch the cannon to swap, then decide again once the swap has finished.
            ++swapsSinceShot_;
            Press(UIEvent::instance->transform().position());
            return;
        }
    }
    if (useAids) ConsiderItems(a, static_cast<int>(cur->type));
    if (a.value < -1e8f) return;  // no line at all: wait
    swapsSinceShot_ = 0;
    aimedAt_ = a.target ? Target{a.target, a.target->position()} : Target{};
    Press(a.point);
}

int AutoPlayer::Tier(float value) {
    if (value >= kMatch) return 3;
    if (value >= kPair) return 2;
    if (value >= kThrowAway) return 1;
    return 0;
}

void AutoPlayer::ThrowAway(Aim& a) const {
    // Nothing fits: throw the ball away into empty space if there is a clear line.
    BallShooter* sh = BallShooter::instance;
    const Vector3 from = sh->BasePosition();
    const bool slides = sh->type != BallShooter::Type::Rotate;
    for (int i = 0; i < 24; ++i) {
        float ang = engine::Mathf::Deg2Rad * (90.f + ((i % 2) ? 1 : -1) * (7.5f * ((i + 1) / 2)));
        Vector3 dir = slides ? Vector3(0, 1, 0) : Vector3(std::cos(ang), std::sin(ang), 0);
        Vector3 origin = slides ? Vector3(-3.2f + 0.28f * i, from.y, 0) : from;
        if (!FirstHit(origin, dir).ball && !AutoPlayerBoss::Blocked(origin, dir, 12) &&
            (useAids || !ItemOnLine(origin, dir, 1e9f))) {
            a.point = origin + dir * 2.0f;
            a.value = kThrowAway;
            a.match = false;
            a.target = {};
            return;
        }
    }
}

void AutoPlayer::Press(Vector3 world) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    PressScreen(cam->WorldToScreenPoint(world));
}

void AutoPlayer::PressScreen(engine::Vector2 at) {
    pressAt_ = at;
    engine::Input::PointerMove(pressAt_);
    engine::Input::PointerDown(pressAt_);
    pressing_ = true;
}

void AutoPlayer::Release() {
    engine::Input::PointerUp(pressAt_);
    pressing_ = false;
    cooldown_ = 2;
}
