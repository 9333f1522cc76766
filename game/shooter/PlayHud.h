#pragma once
// The play screen's interface and effect templates: score and star bar at the top, the pause
// button, the footer with the booster buttons and their counts, the praise picture, the guide
// panels, and the templates of the bonus text, the score sparkles and the item pickups.
namespace engine {
class Scene;
}
class PlayUtils;
class MainController;
struct PlaySceneData;

/// Registers the templates on `utils` and builds the interface objects; hooks the score bar and
/// the praise picture into `flow`.
void BuildPlayHud(engine::Scene& scene, PlayUtils& utils, MainController& flow, const PlaySceneData& data);
