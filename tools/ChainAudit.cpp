/*
 * Checks every chain after each frame's updates and records faults: balls out of order or
 * overlapping, impossible speeds, and chains that stand still too long. LateUpdate runs the order
 * check and then the standstill check for each path, keeping the state needed from one frame to
 * the next in that path's PathWatch. Each kind of fault is reported once per path, while the worst
 * overlap and longest standstill go on being measured. The order check relies on the chain being
 * listed from its front ball backwards.
 */
#include "tools/ChainAudit.h"

#include <algorithm>
#include <cstdio>

#include "engine/time/Time.h"
#include "game/chain/Sphere.h"
#include "game/level/GameState.h"
#include "game/level/MainController.h"
#include "game/level/SphereController.h"

namespace {
float Along(const Sphere& s, const Waypoints& wp) { return DistanceFromStart(wp, s.position(), s.pathIndex); }
}  // namespace

std::string ChainFault::ToString() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "frame %lld, path %d, ball %d: ", frame, path, index);
    return buf + what;
}

std::optional<ChainFault> AuditChainOrder(const SphereController& c, float& worstOverlap,
                                          const std::vector<const Sphere*>& settling) {
    const Waypoints& wp = c.waypoints();
    const Sphere* front = nullptr;
    float frontAt = 0;
    for (int i = 0; i < c.Count(); ++i) {
        const Sphere* s = c.At(i);
        if (!s || s->status != Sphere::Status::Moving) continue;
        // Speeds are magnitudes along the direction; the pusher bonus belongs to a head.
        if (s->speed < 0 || (s->replacingPusher && !s->isHeader())) {
            char buf[120];
            std::snprintf(buf, sizeof buf, "%s has speed %.3f%s", ToString(s->type), s->speed,
                          s->replacingPusher && !s->isHeader() ? " and replaces a pusher behind a leader" : "");
            return ChainFault{engine::Time::frameCount(), c.index, i, buf};
        }
        // A settling ball is skipped as `front` too, so the ball behind it is measured against the
        // last settled ball ahead.
        if (std::find(settling.begin(), settling.end(), s) != settling.end()) continue;
        const float at = Along(*s, wp);
        // A follower keeps its place while its leader is less than a diameter from the entry:
        // new balls wait there for room, and backward motion stops a chain's rear there on them.
        const bool waitingAtEntry = front && frontAt < 2 * Sphere::RADIUS;
        if (front && !waitingAtEntry) {
            // Zero when the balls just touch. A gap 0.1 short of a diameter gives 0.1, and a ball
            // that has passed the one ahead gives more than a whole diameter.
            const float overlap = 2 * Sphere::RADIUS - (frontAt - at);
            // Recorded before the limit is tested, so overlaps within tolerance also show in the
            // figure.
            worstOverlap = std::max(worstOverlap, overlap);
            if (overlap > ChainAudit::MAX_OVERLAP) {
                char buf[160];
                std::snprintf(buf, sizeof buf, "%s at %.3f is %.3f behind the ball ahead (%s at %.3f)",
                              ToString(s->type), at, frontAt - at, ToString(front->type), frontAt);
                return ChainFault{engine::Time::frameCount(), c.index, i, buf};
            }
        }
        // Updated even when the comparison was skipped at the entry, so the next ball is always
        // measured against its nearest settled neighbour.
        front = s;
        frontAt = at;
    }
    return std::nullopt;
}

void ChainAudit::LateUpdate() {
    MainController* mc = MainController::instance;
    if (!mc) return;
    // Grows only, so the watch state of existing paths survives when controllers are added.
    if (watches_.size() < mc->sphereControllers.size()) watches_.resize(mc->sphereControllers.size());
    for (size_t p = 0; p < mc->sphereControllers.size(); ++p) {
        const SphereController* c = mc->sphereControllers[p].get();
        if (!c) continue;
        PathWatch& w = watches_[p];
        std::vector<const Sphere*> settling;
        // Balls that were joining at the last check and are moving now get this one frame to reach
        // their place. The list must be read before it is refilled with the balls joining now.
        for (const auto& r : w.joining)
            if (r && r->status == Sphere::Status::Moving) settling.push_back(r.get());
        w.joining.clear();
        for (const auto& r : c->spheres)
            if (r && r->status == Sphere::Status::Joining) w.joining.push_back(r);
        // The audit runs even after a fault was reported, because it also updates worstOverlap.
        if (auto f = AuditChainOrder(*c, worstOverlap, settling); f && !w.orderReported) {
            w.orderReported = true;
            faults.push_back(*f);
        }
        WatchStandstill(*c, w);
        const long long frame = engine::Time::frameCount();
        if (frame >= traceFrom && frame <= traceTo) Trace(*c);
    }
}

void ChainAudit::Trace(const SphereController& c) const {
    std::fprintf(stderr, "frame %lld path %d states", static_cast<long long>(engine::Time::frameCount()), c.index);
    for (GameState::State s : GameState::states) std::fprintf(stderr, " %d", static_cast<int>(s));
    std::fprintf(stderr, "\n");
    for (int i = 0; i < c.Count(); ++i) {
        const Sphere* s = c.At(i);
        if (!s) continue;
        // A leader or follower of -1 means the ball has none.
        std::fprintf(stderr, "  %2d %-9s st%d at %7.3f idx %3d v %6.3f dir %2d %s%s%s%s%s%s lead %d fol %d\n", i,
                     ToString(s->type), static_cast<int>(s->status), Along(*s, c.waypoints()), s->pathIndex, s->speed,
                     s->direction(), s->isHeader() ? "H" : "-", s->pushing ? "P" : "-", s->replacingPusher ? "R" : "-",
                     s->pendingReplacingPusher ? "r" : "-", s->pendingEndReplacingPusher ? "e" : "-",
                     s->isBackwarding ? "B" : "-", s->leader() ? c.IndexOf(*s->leader()) : -1,
                     s->follower() ? c.IndexOf(*s->follower()) : -1);
        if (s->status == Sphere::Status::Joining)
            std::fprintf(stderr, "     joining between %d and %d\n", s->jointLeader ? c.IndexOf(*s->jointLeader) : -1,
                         s->jointFollower ? c.IndexOf(*s->jointFollower) : -1);
    }
}

void ChainAudit::WatchStandstill(const SphereController& c, PathWatch& w) {
    const float now = engine::Time::now();
    std::vector<float> at;
    for (int i = 0; i < c.Count(); ++i)
        if (const Sphere* s = c.At(i)) at.push_back(Along(*s, c.waypoints()));
    // Dialogs and the pause item hold the chain on purpose; so does an ended level.
    const bool held = GameState::pauseGame || SphereController::isPausing ||
                      (MainController::instance && MainController::instance->status == MainController::Status::Completed);
    // An exact comparison: the slightest movement counts, and so does a ball added or removed,
    // since the lists then differ in length.
    const bool moved = at != w.lastPositions;
    w.lastPositions = std::move(at);
    // Being held restarts the clock, so time spent in a dialog is not added to a standstill that
    // follows it.
    if (moved || held || w.lastPositions.empty()) {
        w.stillSince = -1;
        return;
    }
    // A negative value means the clock is not running; the first still frame starts it and
    // measures zero.
    if (w.stillSince < 0) w.stillSince = now;
    const float still = now - w.stillSince;
    longestStandstill = std::max(longestStandstill, still);
    if (still > MAX_STANDSTILL && !w.standstillReported) {
        w.standstillReported = true;
        char buf[96];
        std::snprintf(buf, sizeof buf, "the chain of %d balls has stood still for %.0f s", c.Count(), still);
        // The fault concerns the whole chain, so ball 0 merely fills the index.
        faults.push_back({engine::Time::frameCount(), c.index, 0, buf});
    }
}
