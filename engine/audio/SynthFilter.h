#pragma once
// One-pole filters: gentle 6 dB/octave slopes, cheap enough to run per voice per sample, and
// stable for any cutoff (the coefficient stays in (0, 1)).

namespace engine::synth {

/// The smoothing coefficient of a one-pole low-pass at `cutoffHz`.
inline float OnePoleCoef(float cutoffHz, float sampleRate) {
    float w = 6.2831853f * (cutoffHz > 0.f ? cutoffHz : 0.f) / sampleRate;
    return w / (1.f + w);
}

class LowPass {
public:
    float Process(float x, float coef) { return state_ += coef * (x - state_); }
    float state() const { return state_; }

private:
    float state_ = 0.f;
};

class HighPass {
public:
    float Process(float x, float coef) { return x - low_.Process(x, coef); }

private:
    LowPass low_;
};

}  // namespace engine::synth
