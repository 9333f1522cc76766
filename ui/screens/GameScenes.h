#pragma once
// The game's three scenes by index: 0 home, 1 map, 2 play.
#include <functional>

namespace engine {
class Scene;
}

inline constexpr int SCENE_HOME = 0, SCENE_MAP = 1, SCENE_PLAY = 2;

/// Registers the three scene builders. `playContent` adds the level's own objects to the play
/// scene after its screen parts (camera, fader, dialogs, scene controller); by default that is
/// the stored current level (OpenPlayScene).
void RegisterGameScenes(std::function<void(engine::Scene&)> playContent = {});
/// The number of level records in data/levels/ (Level_1.json, Level_2.json, ... without gaps).
int CountLevelRecords();
/// Creates the persistent service object (music, sounds, the credit total) in `s` unless one
/// exists. The home screen and the map bring it themselves; a level started directly does not.
void EnsureServices(engine::Scene& s);
