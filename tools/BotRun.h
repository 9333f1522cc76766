#pragma once
// Headless runs of the auto-player.
#include <cstdint>

#include "tools/AutoPlayer.h"

/// Plays `level` with `seed` in a fresh headless play scene until the level ends or `maxFrames`
/// logic frames have run. `error` receives the level record's message when it cannot be played.
AutoPlayResult PlayLevelHeadless(int level, uint64_t seed, long long maxFrames, std::string* error = nullptr);
