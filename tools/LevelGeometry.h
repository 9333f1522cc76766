#pragma once
// Geometry checks of level records: balls that would overlap where path pieces come close, paths
// that leave the play area at a supported screen shape or pass over the cannon, and levels that
// repeat another level's path.
#include <string>
#include <vector>

#include "game/chain/PathGeometry.h"
#include "game/level/Attacks.h"

namespace LevelGeometry {

/// The screen shapes the game supports, as height / width: 16:9 to 21:9 portrait.
const std::vector<float>& SupportedAspects();

/// The part of the world where balls are seen and can be shot at a screen shape: inside the
/// camera's view, under the header strip and above the footer strip.
struct PlayArea {
    float left = -3.6f, right = 3.6f, bottom = -5.25f, top = 5.15f;
};
PlayArea PlayAreaAt(float aspect);

/// `wp` resampled every `step` world units along its length (first and last points kept).
Waypoints Resample(const Waypoints& wp, float step);

/// The sampled paths of a record, as the game builds them.
std::vector<Waypoints> PathsOf(const Attacks& a);

/// Every geometry fault of one record, one sentence each; empty when the record is sound.
/// - two places of the paths whose balls would overlap by more than a tenth of a ball: on one
///   path places at least one ball spacing apart along it, on two paths any places;
/// - a path that begins in sight (balls must come in from off the sides or from under a strip),
///   or that, once fully in the play area, leaves it, at one of the supported screen shapes;
/// - an end hole outside the play area;
/// - a path that runs over the cannon.
std::vector<std::string> Check(const Attacks& a);

/// Mean distance between two paths sampled at the same fractions of their lengths.
float ShapeDistance(const Waypoints& a, const Waypoints& b);

/// True when two records' paths are the same layout: as many paths, each on average within
/// about half a ball of the other's (in either order for two paths).
bool SamePaths(const Attacks& a, const Attacks& b);

/// The closest approach (world units) of balls on the record's paths, by the rule of Check.
float ClosestApproach(const Attacks& a);

}  // namespace LevelGeometry
