#pragma once
// Band-limited enough oscillators for a small synthesiser. Phase runs in [0, 1); the caller passes
// the frequency as a fraction of the sample rate each sample, so pitch may glide freely.
#include <cstdint>

namespace engine::synth {

enum class Waveform { Sine, Triangle, Saw, Square, Noise };

/// Deterministic white noise (xorshift32): the same seed gives the same hiss on every run.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    /// Uniform in [-1, 1).
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) * (2.f / 16777216.f) - 1.f;
    }

private:
    uint32_t state_;
};

class Oscillator {
public:
    Oscillator(Waveform wave, uint32_t noiseSeed, float pulseWidth = 0.5f, float phase = 0.f)
        : wave_(wave), pulseWidth_(pulseWidth), phase_(phase), noise_(noiseSeed) {}
    /// One sample in [-1, 1] at `step` = frequency / sample rate (0 < step < 0.5).
    float Next(float step);

private:
    Waveform wave_;
    float pulseWidth_;
    float phase_;
    Noise noise_;
};

/// sin(2π·phase) for phase in [0, 1), from a table: far cheaper than std::sin, error below 1e-6.
float SinCycle(float phase);

}  // namespace engine::synth
