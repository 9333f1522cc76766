#pragma once
// Puts the auto-player into every play scene that loads.
#include <functional>

#include "tools/AutoPlayer.h"

/// From now on each loaded play scene (scene 2) gets an AutoPlayer; `onFinished` hears each
/// level's result. `useAids` lets it use items, boosters and the charge meter.
void InstallAutoPlayer(std::function<void(const AutoPlayResult&)> onFinished, bool useAids = true);
