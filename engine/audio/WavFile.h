#pragma once
// RIFF/WAVE (16-bit PCM) encoding of a clip, for listening to and inspecting synthesised sound.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

std::vector<uint8_t> EncodeWav(const AudioClip& clip);
/// Throws std::runtime_error naming the file when it cannot be written.
void WriteWav(const AudioClip& clip, const std::string& path);

}  // namespace engine
