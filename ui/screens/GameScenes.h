#pragma once
// The game's three scenes by index: 0 home, 1 map, 2 play.
#include <functional>

namespace engine {
class Scene;
}

inline constexpr int SCENE_HOME = 0, SCENE_MAP = 1, SCENE_PLAY = 2;

/// Registers the three scene builders. `playContent` adds the level's own objects to the play
/// scene (the level flow and chains); without it the play scene has only its screen parts.
void RegisterGameScenes(std::function<void(engine::Scene&)> playContent = {});
/// Until the level's own objects join the screens' play scene, `build` replaces that scene whole.
void SetPlaySceneBuilder(std::function<void(engine::Scene&)> build);
/// The number of level records in data/levels/ (Level_1.json, Level_2.json, ... without gaps).
int CountLevelRecords();
