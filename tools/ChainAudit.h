#pragma once
// Watches every chain of the running level after each frame: the rolling balls of a path stay in
// path order, one diameter apart (less a frame's closing at a merge), and a chain with balls on it
// never stands still for long. Used by the chain property test and the chain sweep.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Sphere;
class SphereController;

struct ChainFault {
    long long frame = 0;
    int path = 0;
    int index = 0;  // list index of the rear ball of the pair, or of the chain's first ball
    std::string what;

    std::string ToString() const;
};

/// The first pair of rolling balls of `c`, front to back, that overlaps by more than
/// `ChainAudit::MAX_OVERLAP` or is out of path order, or the first ball with a negative speed or
/// a pusher replacement it cannot end (it is not a head). Joining balls are left out, and so are those
/// in `settling` (a ball whose join ended this frame takes its place in the next step), and so is
/// a ball waiting within a diameter of the entry, where new balls wait for room and backward
/// motion stops a chain's rear.
/// `worstOverlap` grows to the deepest overlap seen.
std::optional<ChainFault> AuditChainOrder(const SphereController& c, float& worstOverlap,
                                          const std::vector<const Sphere*>& settling = {});

class ChainAudit : public engine::Component {
public:
    /// Two balls that meet overlap for a frame by what they closed in it (a reversing segment at
    /// 5 units/s meeting a pushed head replacing a pusher, up to about 0.2). A ball passing
    /// through another overlaps it by nearly a diameter on its way: more than a radius is a fault.
    static constexpr float MAX_OVERLAP = 0.26f;
    /// A chain with balls on it, outside dialogs and the pause item, moves within this time.
    static constexpr float MAX_STANDSTILL = 30.f;

    std::vector<ChainFault> faults;  // the first of each kind per path, in frame order
    float worstOverlap = 0;
    float longestStandstill = 0;
    /// Frames (counted from the level's start) whose chains are written to stderr, ball by ball.
    long long traceFrom = -1, traceTo = -1;

    void LateUpdate() override;

private:
    struct PathWatch {
        std::vector<float> lastPositions;
        std::vector<engine::Ref<Sphere>> joining;  // balls joining at the last audit
        float stillSince = -1;
        bool orderReported = false;
        bool standstillReported = false;
    };
    void WatchStandstill(const SphereController& c, PathWatch& w);
    void Trace(const SphereController& c) const;
    std::vector<PathWatch> watches_;
};
