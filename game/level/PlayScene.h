#pragma once
// Building the play scene of a level, and the level designers' waypoint dump.
#include <iosfwd>
#include <string>

namespace engine {
class Scene;
}

/// Builds the whole play screen of `level` into `scene`: camera, template registry, background
/// and paths (through the chain controllers), the cannon with its two slots, score and star bar,
/// pause button, booster footer, praise picture, guides, and the level flow set up for `level`.
/// Returns an empty string, or the message of a level record or scene data that cannot be used
/// (then the scene holds nothing of the level).
std::string BuildPlayScene(engine::Scene& scene, int level);

/// The play scene of the stored current level, as the scene flow opens it: a level that cannot
/// be built shows its message and asks for the map instead. Returns BuildPlayScene's answer.
std::string OpenPlayScene(engine::Scene& scene);

/// Prints the waypoint lists of `level` as JSON ({"level": N, "paths": [[[x, y, z], ...], ...]}).
/// Returns 0, or 1 after writing the record's error to `err`.
int PrintWaypoints(int level, std::ostream& out, std::ostream& err);
