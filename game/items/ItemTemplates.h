#pragma once
// The templates of the pickups and of the aids' effects: the nine item kinds in the order the
// scene data lists them, the falling rain bomb and its smoke, the hammer and its blow, the ruby
// pickup, and the coin stream on the level flow's object.
#include <string>
#include <vector>

namespace engine {
class Scene;
}
class PlayUtils;
class MainController;
struct PlaySceneData;

/// The item kind names the scene data may list, in their default order.
const std::vector<std::string>& ItemKindNames();

/// Registers the templates on `utils`; needs the chain templates (the rain bomb is a bomb ball).
void RegisterItemTemplates(engine::Scene& scene, PlayUtils& utils, MainController& flow, const PlaySceneData& data);
