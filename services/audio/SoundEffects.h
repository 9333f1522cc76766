#pragma once
// The game's sound effects as synthesiser scores (mono, one beat a second).
#include <string>
#include <vector>

#include "engine/audio/SynthSong.h"

/// Names of the effects in `Sound::Others` order (value 0 is "Shoot").
const std::vector<std::string>& OtherSoundNames();
/// Names of the button clicks in `Sound::Button` order.
const std::vector<std::string>& ButtonSoundNames();
/// Throws std::invalid_argument for a name in neither list.
engine::synth::Song EffectScore(const std::string& name);
