#pragma once
// Sound effects of chain play go through one function, so tests and headless runs can listen.
#include <string>
#include <vector>

#include "services/audio/Sound.h"

/// Plays the effect on the persistent sound service, when there is one.
void PlaySound(Sound::Others sound, float volume);
/// Names of the effects asked for since the last call (tests listen here).
std::vector<std::string> TakePlayedSounds();
