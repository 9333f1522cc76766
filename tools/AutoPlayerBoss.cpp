/*
 * Scores shots at bosses, pickups and bombs, and re-scores chain shots while certain bosses are
 * present. BestTarget hands each candidate to Consider, which keeps the highest-valued one whose
 * line passes its tests for length, angle, chain balls and obstacles. Values are offsets from the
 * caller's matchValue and pairValue, so they can be weighed against ordinary chain shots. Lead
 * remembers a position between calls, so its estimate depends on being called in nearby frames.
 */
#include "tools/AutoPlayerBoss.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "game/bosses/BossControllers.h"
#include "game/bosses/Timers.h"
#include "game/chain/Sphere.h"
#include "game/level/MainController.h"
#include "game/level/SphereController.h"
#include "game/shooter/BallShooter.h"

using engine::Vector3;
using Type = SphereKinds::Type;

namespace AutoPlayerBoss {

namespace {

// Largest distance between a shot's line and a ball's centre that counts as a touch: a line
// passing 0.5 away is stopped, one passing 0.6 away is not.
constexpr float kReach = 0.54f;

// The boss as a player sees it: on screen, not vanished, not dying.
bool Visible(const BossController& boss) {
    if (boss.dying() || !boss.gameObject().activeInHierarchy()) return false;
    // Both tracks are asked, since either may carry one of these states. A boss without a skeleton
    // is judged by its position alone.
    if (const engine::SkeletonAnimation* s = boss.skeletonAnimation.get()) {
        for (int t = 0; t < 2; ++t) {
            const std::string n = s->CurrentName(t);
            if (n == "bienmat" || n == "hienra" || n == "die") return false;
        }
    }
    const Vector3 p = boss.transform().position();
    return std::fabs(p.x) < 3.4f && std::fabs(p.y) < 5.6f && p.z < 1;
}

// Distance along `dir` to the first chain ball the line touches, or a large number.
float ChainDistance(Vector3 from, Vector3 dir) {
    float best = 1e9f;
    MainController* mc = MainController::instance;
    if (!mc) return best;
    for (auto& c : mc->sphereControllers) {
        if (!c) continue;
        for (auto& r : c->spheres) {
            const Sphere* s = r.get();
            if (!s || s->status != Sphere::Status::Moving) continue;
            const Vector3 d = s->position() - from;
            const float t = Vector3::Dot(d, dir);
            if (t <= 0 || t >= best) continue;
            // The distance kept is measured to the point on the line nearest the ball's centre,
            // slightly beyond the first contact.
            if ((d - dir * t).SqrMagnitude() < kReach * kReach) best = t;
        }
    }
    return best;
}

// Where a moving target will be when a shot reaches it (its motion estimated frame to frame).
Vector3 Lead(Vector3 at, Vector3 from) {
    static Vector3 last{};
    static long long lastFrame = -10;
    const long long f = engine::Time::frameCount();
    // Units per second from the last two sightings: 0.1 units in 2 frames gives 0.1 * 30 = 3. A
    // repeat call in the same frame, or a gap of more than 3 frames, yields zero velocity, which
    // also avoids dividing by zero.
    Vector3 v = f - lastFrame <= 3 && f > lastFrame ? (at - last) * (60.0f / static_cast<float>(f - lastFrame)) : Vector3{};
    last = at;
    lastFrame = f;
    // The floor of 0.1 keeps the flight time finite. At speed 12 a target 6 away is reached in 0.5
    // s, so one moving at 3 is led by 1.5 units.
    const float speed = Sphere::FLYING_SPEED * std::max(0.1f, BallShooter::instance ? BallShooter::instance->tocBan : 1.0f);
    return at + v * (Vector3::Distance(at, from) / speed);
}

void Consider(std::optional<Target>& best, Vector3 from, Vector3 at, float value, bool throughChain) {
    // Ties keep the earlier candidate, so the order of calls in BestTarget decides between equal
    // values.
    if (best && best->value >= value) return;
    Vector3 dir = at - from;
    dir.z = 0;
    const float reach = dir.Magnitude();
    if (reach < 0.5f) return;
    dir = dir / reach;
    if (dir.y < 0.05f && BallShooter::instance && BallShooter::instance->type != BallShooter::Type::Rotate) return;
    // The 0.3 slack ignores chain balls level with the target: with a reach of 5, a ball at 4.8 is
    // no hindrance but one at 4.6 is.
    if (!throughChain && ChainDistance(from, dir) < reach - 0.3f) return;
    // Stops half a unit short, so an obstacle centred at the target itself does not count against
    // the shot.
    if (Blocked(from, dir, reach - 0.5f)) return;
    // The point lies two units along the line, not on the target; it carries the direction only.
    best = Target{from + dir * 2.0f, value};
}

std::vector<engine::GameObject*> Tagged(const char* tag) {
    if (!engine::Scene::hasCurrent()) return {};
    return engine::Scene::current().FindGameObjectsWithTag(tag);
}

}  // namespace

std::optional<Target> BestTarget(int ballType, Vector3 from, float matchValue, float pairValue) {
    std::optional<Target> best;
    const Type t = static_cast<Type>(ballType);
    if (BossManager* b = BossManager::instance; b && Visible(*b))
        Consider(best, from, Lead(b->transform().position(), from), matchValue + 150, false);
    // This boss is a target for thunder balls only, and chain balls on the line are ignored for
    // them. Other colours and kinds go for its pickups below instead.
    if (BossManagerDacBiet* b = BossManagerDacBiet::instance; b && Visible(*b) && t == Type::Thunder)
        Consider(best, from, Lead(b->transform().position(), from), matchValue + 500, true);
    if (BossManagerDacBiet::instance && t != Type::Thunder)
        for (engine::GameObject* o : Tagged("ItemBoomb"))
            if (o->activeInHierarchy()) Consider(best, from, o->transform().position(), matchValue + 300, false);
    if (TimerCountdown* c = TimerCountdown::instance; c && !c->ended) {
        // With matchValue 1000, a time ball is worth 1120 while `timed` is under 45, ahead of a
        // plain match; otherwise it ranks just above a pair.
        const float v = c->timed < 45 ? matchValue + 120 : pairValue + 50;
        for (engine::GameObject* o : Tagged("BallTime"))
            if (o->activeInHierarchy()) Consider(best, from, o->transform().position(), v, false);
    }
    if (UltimateIceBoom* bomb = UltimateIceBoom::instance; bomb && bomb->plane && bomb->plane->activeSelf())
        for (engine::GameObject* o : Tagged("Fire"))
            if (o->activeInHierarchy()) Consider(best, from, o->transform().position(), matchValue + 400, false);
    for (engine::GameObject* o : Tagged("vatcan"))
        if (o->name() == "BombTime" && o->activeInHierarchy())
            Consider(best, from, o->transform().position(), matchValue + 400, false);
    return best;
}

float ChainShotValue(const Sphere& hit, int ballType, float value, float matchValue) {
    const Type t = static_cast<Type>(ballType);
    if (t == Type::Thunder && BossManagerDacBiet::instance) return value * 0.1f;  // kept for the boss
    // Taking the maximum means ice can only raise a shot: with matchValue 1000, two layers make it
    // worth at least 1100.
    if (BossManager3::instance && hit.iceLayer > 0) value = std::max(value, matchValue + 60 + 20.0f * hit.iceLayer);
    if (BossManager4::instance && hit.type == Type::Ghost) value = std::max(value, matchValue + 250);
    if (BossManager2::instance && value >= matchValue) {
        // Clearing the run between two black balls lets them meet.
        const Sphere* lead = hit.leader();
        // Both walks step over the hit ball's own run to the first different ball on each side. In
        // black, red, red, black, hitting either red finds a black ball and earns the 120.
        const Sphere* follow = hit.follower();
        while (lead && lead->type == hit.type) lead = lead->leader();
        while (follow && follow->type == hit.type) follow = follow->follower();
        const bool nextToBlack = (lead && lead->type == Type::Black) || (follow && follow->type == Type::Black);
        if (nextToBlack) value += 120;
        // Never stacks with the bonus above: when the hit ball is black, the walks have already
        // stepped past its black neighbours.
        if (hit.type == Type::Black && (t == Type::MultiColor || t == Type::Bomb || t == Type::Fire)) value += 200;
    }
    return value;
}

bool Blocked(Vector3 from, Vector3 dir, float reach) {
    for (const char* tag : {"vatcan", "BallThuong", "Item"}) {
        for (engine::GameObject* o : Tagged(tag)) {
            if (!o->activeInHierarchy() || o->name() == "BombTime") continue;
            if (std::string(tag) == "Item" && o->name() != "Wall") continue;  // items are worth taking
            const engine::Collider* c = o->GetComponent<engine::Collider>();
            if (!c) continue;
            const Vector3 half = c->halfExtents();
            // The collider is treated as a circle of its larger half extent plus 0.3 for the
            // shot's own width: half extents 0.5 by 0.2 give 0.8.
            const float r = std::max(half.x, half.y) + 0.3f;
            const Vector3 d = o->transform().position() - from;
            const float t = Vector3::Dot(Vector3{d.x, d.y, 0}, dir);
            if (t <= 0 || t > reach) continue;
            const Vector3 perp = Vector3{d.x, d.y, 0} - dir * t;
            if (perp.SqrMagnitude() < r * r) return true;
        }
    }
    return false;
}

}  // namespace AutoPlayerBoss
