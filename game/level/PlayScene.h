#pragma once
// Building the play scene of a level, and the level designers' waypoint dump.
#include <iosfwd>
#include <string>

namespace engine {
class Scene;
}

/// Builds the level's half of the play screen of `level` into `scene`, whose camera is already
/// there: template registry, background and paths (through the chain controllers), the cannon
/// with its two slots, score and star bar with the pause button, booster footer, praise picture,
/// guides, and the level flow set up for `level`. Returns an empty string, or the message of a
/// level record or scene data that cannot be used (then the scene holds nothing of the level).
std::string BuildPlayContent(engine::Scene& scene, int level);

/// A bare play scene with a camera of its own and no screens around it (tests, benchmarks).
std::string BuildPlayScene(engine::Scene& scene, int level);

/// The scene flow's play content for the stored current level: a level that cannot be built
/// shows its message in an OK dialog (a toast when the scene has no dialogs), and closing it
/// returns to the map. Returns BuildPlayContent's answer.
std::string OpenPlayScene(engine::Scene& scene);
/// Shows why `level` cannot be played as OpenPlayScene does, and returns to the map.
void ReportUnplayableLevel(int level, const std::string& message);

/// Prints the waypoint lists of `level` as JSON ({"level": N, "paths": [[[x, y, z], ...], ...]}).
/// Returns 0, or 1 after writing the record's error to `err`.
int PrintWaypoints(int level, std::ostream& out, std::ostream& err);
