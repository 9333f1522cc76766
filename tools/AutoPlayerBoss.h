#pragma once
// What the auto-player knows about bosses and hazards: where to fire at a boss that fired balls
// hurt, which pickups and bombs are worth a shot, which chain shots lower a counter boss's lives,
// and which lines an obstacle would stop.
#include <optional>

#include "engine/math/Vector3.h"

class Sphere;

namespace AutoPlayerBoss {

struct Target {
    engine::Vector3 point;  // world point to press
    float value;
};

/// The best hazard shot for a ball of `ballType` from `from` (a boss, a pickup, a bomb), when its
/// line is clear; chain balls nearer than the target block it unless the ball flies through them.
std::optional<Target> BestTarget(int ballType, engine::Vector3 from, float matchValue, float pairValue);
/// A chain shot's value raised when it lowers a counter boss's lives (black groups, ice, ghosts).
float ChainShotValue(const Sphere& hit, int ballType, float value, float matchValue);
/// Whether an obstacle lies on the line from `from` along `dir` before distance `reach`.
bool Blocked(engine::Vector3 from, engine::Vector3 dir, float reach);

}  // namespace AutoPlayerBoss
