#pragma once
// Headless runs of the auto-player through the game's own scenes.
#include <cstdint>
#include <functional>
#include <string>

#include "tools/AutoPlayer.h"

namespace engine {
class Scene;
}

/// Opens the real play scene of `level` (through the scene flow, with its dialogs) seeded with
/// `seed`, lets the auto-player play until it has the level's result or `maxFrames` logic frames
/// have run, and returns that result. With `goOnToMap` it then presses the complete dialog's map
/// button and steps until the map has opened (or the frames run out). The scenes stay loaded for
/// the caller to look at; `engine::SceneManager::Shutdown()` ends them. `error` receives the
/// level record's message when the level cannot be played. `useAids` as AutoPlayer::useAids.
/// `prepare` is given the play scene once it has loaded, before its first frame (to add watchers).
AutoPlayResult PlayLevelHeadless(int level, uint64_t seed, long long maxFrames, std::string* error = nullptr,
                                 bool goOnToMap = false, bool useAids = true,
                                 const std::function<void(engine::Scene&)>& prepare = {});
