#include "engine/audio/SynthEnvelope.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

namespace {
// ln(1000): an exponential with this many time constants has fallen to 0.1 %.
constexpr float SETTLE = 6.9077553f;
float Coef(float seconds, float rate) { return std::exp(-SETTLE / std::max(seconds * rate, 1.f)); }
}  // namespace

Envelope::Envelope(const Adsr& shape, float sampleRate)
    : attackStep_(1.f / std::max(shape.attack * sampleRate, 1.f)),
      decayCoef_(Coef(shape.decay, sampleRate)),
      releaseCoef_(Coef(shape.release, sampleRate)),
      sustain_(std::clamp(shape.sustain, 0.f, 1.f)) {}

}  // namespace engine::synth
