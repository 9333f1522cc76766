#include "engine/audio/SynthOscillator.h"

#include <array>
#include <cmath>

namespace engine::synth {

namespace {
constexpr int TABLE = 4096;

const std::array<float, TABLE + 1>& SineTable() {
    static const std::array<float, TABLE + 1> table = [] {
        std::array<float, TABLE + 1> t{};
        for (int i = 0; i <= TABLE; ++i) t[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(2.0 * M_PI * i / TABLE));
        return t;
    }();
    return table;
}

// Polynomial band-limited step: rounds the corners that make naive saw and square waves alias
// into a harsh, out-of-tune fizz.
float PolyBlep(float t, float dt) {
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
}  // namespace

float SinCycle(float phase) {
    const auto& table = SineTable();
    float x = phase * TABLE;
    int i = static_cast<int>(x);
    if (i < 0) i = 0;
    if (i >= TABLE) i = TABLE - 1;
    float frac = x - static_cast<float>(i);
    return table[static_cast<std::size_t>(i)] + (table[static_cast<std::size_t>(i) + 1] - table[static_cast<std::size_t>(i)]) * frac;
}

float Oscillator::Next(float step) {
    float t = phase_;
    float out = 0.f;
    switch (wave_) {
    case Waveform::Sine: out = SinCycle(t); break;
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

}  // namespace engine::synth
