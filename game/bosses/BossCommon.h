#pragma once
// Small things every boss and hazard script shares: play time that stands still while the game
// is paused, the cannon's position, copies of templates, animations by track.
#include <string>

#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "engine/time/Routine.h"

namespace engine {
class Component;
class GameObject;
class SkeletonAnimation;
}  // namespace engine

namespace BossCommon {

/// Waits `seconds` of play: frames while a dialog has paused the game, or after the level has
/// ended, do not count (so bosses stop behind the level's end). Zero or less waits one frame.
engine::Routine PlayWait(float seconds);
/// Whether the level is still being played (not paused, not ended).
bool Playing();
/// The cannon's position (the object the boss projectiles aim at), or the origin.
engine::Vector3 CannonPosition();
/// A copy of `t` at `at`, removed after `life` seconds when life > 0; null for an empty template.
engine::GameObject* Spawn(const engine::Component& owner, const engine::Template& t, engine::Vector3 at, float life = 0);
/// Plays `name` once (or looping) on `track` and queues "idle" looping after a play-once.
void Play(engine::SkeletonAnimation* skel, int track, const std::string& name, bool loop = false, bool thenIdle = false);
/// The three-point patrol rule: A → B → C → A (A ↔ B without C); elsewhere keeps `current`.
engine::Vector3 NextPoint(engine::Vector3 at, engine::Vector3 a, engine::Vector3 b, const engine::Vector3* c,
                          engine::Vector3 current);
/// The two-point rule: at B the next point is A, at A it is B.
engine::Vector3 NextPoint2(engine::Vector3 at, engine::Vector3 a, engine::Vector3 b, engine::Vector3 current);

}  // namespace BossCommon
