#pragma once
// Building the play scene of a level, and the level designers' waypoint dump.
#include <iosfwd>
#include <string>

namespace engine {
class Scene;
}

/// Builds the play scene of `level` into `scene`: camera, template registry, score, shooter,
/// level flow and one chain controller per path. Returns an empty string, or the message of a
/// level record that cannot be used (then the scene holds nothing of the level).
std::string BuildPlayScene(engine::Scene& scene, int level);

/// Prints the waypoint lists of `level` as JSON ({"level": N, "paths": [[[x, y, z], ...], ...]}).
/// Returns 0, or 1 after writing the record's error to `err`.
int PrintWaypoints(int level, std::ostream& out, std::ostream& err);
