#pragma once
// Band-limited enough oscillators for a small synthesiser. Phase runs in [0, 1); the caller passes
// the frequency as a fraction of the sample rate each sample, so pitch may glide freely.
// The per-sample steps are inline: a voice runs them in its loop with their state in registers.
#include <array>
#include <cmath>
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

inline constexpr int SINE_TABLE = 4096;
/// sin(2π·i/SINE_TABLE) for i in [0, SINE_TABLE], the last one again the first.
const std::array<float, SINE_TABLE + 1>& SineTable();

/// sin(2π·phase) for phase in [0, 1), from a table: far cheaper than std::sin, error below 1e-6.
inline float SinCycle(float phase, const std::array<float, SINE_TABLE + 1>& table = SineTable()) {
    float x = phase * SINE_TABLE;
    int i = static_cast<int>(x);
    if (i < 0) i = 0;
    if (i >= SINE_TABLE) i = SINE_TABLE - 1;
    float frac = x - static_cast<float>(i);
    return table[static_cast<std::size_t>(i)] + (table[static_cast<std::size_t>(i) + 1] - table[static_cast<std::size_t>(i)]) * frac;
}

/// Polynomial band-limited step: rounds the corners that make naive saw and square waves alias
/// into a harsh, out-of-tune fizz.
inline float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.f;
    }
    if (t > 1.f - dt) {
        t = (t - 1.f) / dt;
        return t * t + t + t + 1.f;
    }
    return 0.f;
}

class Oscillator {
public:
    Oscillator(Waveform wave, uint32_t noiseSeed, float pulseWidth = 0.5f, float phase = 0.f)
        : wave_(wave), pulseWidth_(pulseWidth), phase_(phase), noise_(noiseSeed), sine_(&SineTable()) {}
    /// One sample in [-1, 1] at `step` = frequency / sample rate (0 < step < 0.5).
    [[gnu::always_inline]] float Next(float step) {
        float t = phase_;
        float out = 0.f;
        switch (wave_) {
        case Waveform::Sine: out = SinCycle(t, *sine_); break;
        case Waveform::Triangle: out = 4.f * std::fabs(t - 0.5f) - 1.f; break;
        case Waveform::Saw: out = 2.f * t - 1.f - PolyBlep(t, step); break;
        case Waveform::Square: {
            float t2 = t + (1.f - pulseWidth_);
            if (t2 >= 1.f) t2 -= 1.f;
            out = (t < pulseWidth_ ? 1.f : -1.f) + PolyBlep(t, step) - PolyBlep(t2, step);
            break;
        }
        case Waveform::Noise: out = noise_.Next(); break;
        }
        phase_ += step;
        while (phase_ >= 1.f) phase_ -= 1.f;
        return out;
    }

private:
    Waveform wave_;
    float pulseWidth_;
    float phase_;
    Noise noise_;
    const std::array<float, SINE_TABLE + 1>* sine_;
};

}  // namespace engine::synth
