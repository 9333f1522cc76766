#include "engine/audio/SynthVoice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthFilter.h"

namespace engine::synth {

namespace {
constexpr float RATE = static_cast<float>(AudioClip::SAMPLE_RATE);

std::int64_t ReleaseFrames(const Tone& t) { return static_cast<std::int64_t>(std::ceil(t.env.release * RATE)); }

// Percussive tones (no sustain) end once their decay has died away, even if the note is held.
std::int64_t ToneFrames(const Tone& t, std::int64_t gate) {
    if (t.env.sustain <= 0.f)
        gate = std::min<std::int64_t>(gate, static_cast<std::int64_t>(std::ceil((t.env.attack + t.env.decay) * RATE)));
    return gate + ReleaseFrames(t);
}

uint32_t Seed(std::int64_t start, std::size_t tone, float pitch) {
    uint64_t h = static_cast<uint64_t>(start) * 0x9E3779B97F4A7C15ull ^ (tone + 1) * 0xC2B2AE3D27D4EB4Full ^
                 static_cast<uint64_t>(pitch * 64.f);
    h ^= h >> 31;
    return static_cast<uint32_t>(h) | 1u;
}

void RenderTone(const Tone& t, std::size_t index, float gain, float pan, std::int64_t start, std::int64_t gate,
                float pitch, SynthBuffer& dry, SynthBuffer* send, float sendGain) {
    const std::int64_t frames = ToneFrames(t, gate);
    const float baseHz = (t.fixedHz > 0.f ? t.fixedHz : MidiToHz(pitch) * t.ratio) * std::exp2(t.detuneCents / 1200.f);
    Oscillator osc(t.wave, Seed(start, index, pitch), t.pulseWidth);
    Envelope env(t.env, RATE);
    LowPass lp1, lp2;  // two poles in series: 12 dB/octave, soft enough to tame bright waves
    HighPass hp;
    const float hpCoef = OnePoleCoef(t.highpassHz, RATE);
    const bool sweepFilter = t.lowpassEnvHz != 0.f;
    const bool lowpass = sweepFilter || t.lowpassHz < 16000.f;  // above that it would change nothing audible
    float lpCoef = OnePoleCoef(t.lowpassHz, RATE);
    const std::int64_t glideFrames = static_cast<std::int64_t>(t.glideTime * RATE);
    const float vibStep = t.vibratoHz / RATE;
    const float vibDepth = t.vibratoCents / 1200.f * 0.6931472f;  // exp2(x) ≈ 1 + x·ln2 for cents
    const std::int64_t vibStart = static_cast<std::int64_t>(t.vibratoDelay * RATE);
    float vibPhase = 0.f;

    float left = gain, right = gain;
    if (dry.channels == 2) {  // constant-power pan
        float a = (std::clamp(pan, -1.f, 1.f) + 1.f) * 0.7853982f;
        left = gain * std::cos(a) * 1.4142136f;
        right = gain * std::sin(a) * 1.4142136f;
    }
    const std::size_t ch = static_cast<std::size_t>(dry.channels);
    std::int64_t n = static_cast<std::int64_t>(dry.frames);
    std::int64_t pos = dry.wrap ? ((start % n) + n) % n : start;

    for (std::int64_t i = 0; i < frames; ++i, ++pos) {
        if (pos >= n) {
            if (!dry.wrap) break;
            pos = 0;
        }
        if (i == gate) env.Release();
        float hz = baseHz;
        if (i < glideFrames && t.glideSemitones != 0.f) {
            float left01 = 1.f - static_cast<float>(i) / static_cast<float>(glideFrames);
            hz *= std::exp2(t.glideSemitones * std::pow(left01, t.glideShape) / 12.f);
        }
        if (vibDepth != 0.f && i >= vibStart) {
            hz *= 1.f + vibDepth * SinCycle(vibPhase);
            vibPhase += vibStep;
            if (vibPhase >= 1.f) vibPhase -= 1.f;
        }
        float step = std::min(hz * (1.f / RATE), 0.49f);
        float e = env.Next();
        float s = osc.Next(step);
        if (sweepFilter && (i & 7) == 0) lpCoef = OnePoleCoef(t.lowpassHz + t.lowpassEnvHz * e, RATE);  // envelopes move slowly
        if (lowpass) s = lp2.Process(lp1.Process(s, lpCoef), lpCoef);
        if (t.highpassHz > 0.f) s = hp.Process(s, hpCoef);
        s *= e;
        std::size_t at = static_cast<std::size_t>(pos) * ch;
        if (ch == 2) {
            dry.data[at] += s * left;
            dry.data[at + 1] += s * right;
            if (send) {
                send->data[at] += s * left * sendGain;
                send->data[at + 1] += s * right * sendGain;
            }
        } else {
            dry.data[at] += s * left;
            if (send) send->data[at] += s * left * sendGain;
        }
    }
}
}  // namespace

float MidiToHz(float midiPitch) { return 440.f * std::exp2((midiPitch - 69.f) / 12.f); }

std::int64_t NoteFrames(const Instrument& instrument, std::int64_t gateFrames) {
    std::int64_t most = 0;
    for (const Tone& t : instrument.tones) most = std::max(most, ToneFrames(t, gateFrames));
    return most;
}

void RenderNote(const Instrument& instrument, std::int64_t startFrame, std::int64_t gateFrames, float midiPitch,
                float velocity, SynthBuffer& dry, SynthBuffer* send) {
    if (dry.frames == 0 || gateFrames < 0 || (!dry.wrap && startFrame < 0)) return;
    if (send && instrument.echoSend <= 0.f) send = nullptr;
    for (std::size_t i = 0; i < instrument.tones.size(); ++i) {
        const Tone& t = instrument.tones[i];
        RenderTone(t, i, t.gain * instrument.gain * velocity, instrument.pan, startFrame, gateFrames, midiPitch, dry,
                   send, instrument.echoSend);
    }
}

}  // namespace engine::synth
