#pragma once
// The four music loops of the game, in `Music::Type` order after None: Home, Main1, Main2, Main3.
#include <string>
#include <vector>

#include "services/audio/MusicComposer.h"

const std::vector<std::string>& MusicTrackNames();
/// Throws std::invalid_argument for a name that is not one of MusicTrackNames().
MusicStyle MusicTrackStyle(const std::string& name);
