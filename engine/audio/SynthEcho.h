#pragma once
// Feedback echoes with damping: a long one for a sense of space, a few short ones for a little room.
// On a wrapping buffer the echoes wrap too, so the loop point carries the previous turn's tail.
#include <vector>

#include "engine/audio/SynthVoice.h"

namespace engine::synth {

struct Echo {
    float delay = 0.25f;     ///< seconds between repeats (left channel)
    float spread = 0.f;      ///< extra delay of the right channel, for width
    float feedback = 0.35f;  ///< level of each repeat relative to the one before (< 1)
    float dampHz = 4000.f;   ///< each repeat is low-passed here, so repeats grow darker
    float wet = 0.3f;        ///< level of the echoes in the mix
};

/// Adds the echoes of `send` to `out` (same shape as `send`).
void ApplyEcho(const Echo& echo, const SynthBuffer& send, SynthBuffer& out);

/// Seconds until an echo's repeats have died away below 0.1 %.
float EchoTail(const Echo& echo);

}  // namespace engine::synth
