/*
 * Turns a note into samples added to float buffers, with one voice for each tone of the
 * instrument. RenderNote checks the note and scales the gains, RenderTone places the voice in the
 * buffer and carries it round the loop point, and ToneVoice::Mix picks the sample loop for the
 * channel count and echo send. A voice keeps its oscillator, envelope, filter and vibrato state
 * between Mix calls, so a tone can be cut into pieces without changing its samples.
 */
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
    // With attack 0.01 s, decay 0.2 s and release 0.05 s, a note held for 1 s sounds for 0.26 s.
    // The voice's gate_ keeps the full second, so such a tone ends without Release being called.
    if (t.env.sustain <= 0.f)
        gate = std::min<std::int64_t>(gate, static_cast<std::int64_t>(std::ceil((t.env.attack + t.env.decay) * RATE)));
    return gate + ReleaseFrames(t);
}

// The same start, tone index and pitch give the same seed, so a note renders alike each time. The
// final | 1 keeps the seed from being zero.
uint32_t Seed(std::int64_t start, std::size_t tone, float pitch) {
    uint64_t h = static_cast<uint64_t>(start) * 0x9E3779B97F4A7C15ull ^ (tone + 1) * 0xC2B2AE3D27D4EB4Full ^
                 static_cast<uint64_t>(pitch * 64.f);
    h ^= h >> 31;
    return static_cast<uint32_t>(h) | 1u;
}

void RenderTone(const Tone& t, std::size_t index, float gain, float pan, std::int64_t start, std::int64_t gate,
                float pitch, SynthBuffer& dry, SynthBuffer* send, float sendGain) {
    ToneVoice v(t, index, gain, pan, start, gate, pitch, dry.channels, sendGain);
    const std::size_t ch = static_cast<std::size_t>(dry.channels);
    const std::int64_t n = static_cast<std::int64_t>(dry.frames);
    // Adding n before the second % brings a negative start into range: with n = 1000, -100 becomes
    // 900 and 2500 becomes 500.
    std::int64_t pos = dry.wrap ? ((start % n) + n) % n : start;
    // From frame 900 of 1000, a wrapping tone of 2300 frames is mixed as 100, 1000, 1000 and 200,
    // going round as often as needed; without wrap, the part past the end is dropped.
    while (!v.done() && pos < n) {
        const std::size_t at = static_cast<std::size_t>(pos) * ch;
        v.Mix(dry.data.data() + at, send ? send->data.data() + at : nullptr, n - pos);
        if (!dry.wrap) break;
        pos = 0;
    }
}
}  // namespace

// Keeps the address of the Tone, which must outlive the voice. lowpass_ reads sweepFilter_, so
// that member has to stay declared before it.
ToneVoice::ToneVoice(const Tone& t, std::size_t index, float gain, float pan, std::int64_t start, std::int64_t gate,
                     float pitch, int channels, float sendGain)
    : t_(&t),
      frames_(ToneFrames(t, gate)),
      gate_(gate),
      baseHz_((t.fixedHz > 0.f ? t.fixedHz : MidiToHz(pitch) * t.ratio) * std::exp2(t.detuneCents / 1200.f)),
      osc_(t.wave, Seed(start, index, pitch), t.pulseWidth),
      env_(t.env, RATE),
      hpCoef_(OnePoleCoef(t.highpassHz, RATE)),
      lpCoef_(OnePoleCoef(t.lowpassHz, RATE)),
      sweepFilter_(t.lowpassEnvHz != 0.f),
      lowpass_(sweepFilter_ || t.lowpassHz < 16000.f),  // above that it would change nothing audible
      glideFrames_(static_cast<std::int64_t>(t.glideTime * RATE)),
      vibStep_(t.vibratoHz / RATE),
      vibDepth_(t.vibratoCents / 1200.f * 0.6931472f),  // exp2(x) ≈ 1 + x·ln2 for cents
      vibStart_(static_cast<std::int64_t>(t.vibratoDelay * RATE)),
      left_(gain),
      right_(gain),
      sendGain_(sendGain),
      channels_(channels) {
    if (channels == 2) {  // constant-power pan
        // Pan 0 gives an angle of π/4 and 0.7071 · 1.4142 = 1, so a centred tone keeps its gain;
        // pan 1 gives left 0 and right about 1.414 times the gain.
        float a = (std::clamp(pan, -1.f, 1.f) + 1.f) * 0.7853982f;
        left_ = gain * std::cos(a) * 1.4142136f;
        right_ = gain * std::sin(a) * 1.4142136f;
    }
}

std::int64_t ToneVoice::Mix(float* dry, float* send, std::int64_t count) {
    const std::int64_t end = std::min(frames_, i_ + count);
    const std::int64_t mixed = end - i_;
    if (channels_ == 2) {
        if (send) Run<2, true>(dry, send, end);
        else Run<2, false>(dry, nullptr, end);
    } else {
        if (send) Run<1, true>(dry, send, end);
        else Run<1, false>(dry, nullptr, end);
    }
    return mixed;
}

// The voice's state is worked on in locals and stored back at the end, so that the loop keeps it
// in registers; every sample is the same operations in the same order as one step at a time.
template <int Channels, bool Sends>
void ToneVoice::Run(float* dry, float* send, std::int64_t end) {
    // Everything the loop reads is a local too: the stores into the buffers cannot alias it.
    const Tone& t = *t_;
    const bool glide = t.glideSemitones != 0.f, vibrato = vibDepth_ != 0.f, highpass = t.highpassHz > 0.f;
    const bool sweep = sweepFilter_, lowpass = lowpass_;
    const float glideSemitones = t.glideSemitones, glideShape = t.glideShape, lowpassHz = t.lowpassHz,
                lowpassEnvHz = t.lowpassEnvHz;
    const float baseHz = baseHz_, left = left_, right = right_, sendGain = sendGain_, hpCoef = hpCoef_,
                vibDepth = vibDepth_, vibStep = vibStep_;
    const std::int64_t gate = gate_, glideFrames = glideFrames_, vibStart = vibStart_;
    Oscillator osc = osc_;
    Envelope env = env_;
    LowPass lp1 = lp1_, lp2 = lp2_;
    HighPass hp = hp_;
    float lpCoef = lpCoef_, vibPhase = vibPhase_;
    std::int64_t i = i_;
    for (; i < end; ++i) {
        // Release comes before this frame's env.Next, so frame `gate` already belongs to the
        // release.
        if (i == gate) env.Release();
        float hz = baseHz;
        if (glide && i < glideFrames) {
            // A glide of 12 semitones with shape 1 starts at twice the pitch and is at 1.41 times
            // halfway; with shape 2 it is already down to 1.19 there.
            float left01 = 1.f - static_cast<float>(i) / static_cast<float>(glideFrames);
            hz *= std::exp2(glideSemitones * std::pow(left01, glideShape) / 12.f);
        }
        if (vibrato && i >= vibStart) {
            hz *= 1.f + vibDepth * SinCycle(vibPhase);
            vibPhase += vibStep;
            if (vibPhase >= 1.f) vibPhase -= 1.f;
        }
        // Cycles per sample, held just below the half cycle beyond which a pitch would fold back.
        float step = std::min(hz * (1.f / RATE), 0.49f);
        float e = env.Next();
        float s = osc.Next(step);
        // i counts from the start of the tone, not of the piece, so the cutoff is recomputed on
        // the same frames wherever pieces are cut; lpCoef_ carries the value over a cut.
        if (sweep && (i & 7) == 0) lpCoef = OnePoleCoef(lowpassHz + lowpassEnvHz * e, RATE);  // envelopes move slowly
        if (lowpass) s = lp2.Process(lp1.Process(s, lpCoef), lpCoef);
        if (highpass) s = hp.Process(s, hpCoef);
        s *= e;
        if constexpr (Channels == 2) {
            dry[0] += s * left;
            dry[1] += s * right;
            if constexpr (Sends) {
                send[0] += s * left * sendGain;
                send[1] += s * right * sendGain;
                send += 2;
            }
            dry += 2;
        } else {
            *dry++ += s * left;
            if constexpr (Sends) *send++ += s * left * sendGain;
        }
    }
    i_ = i;
    osc_ = osc;
    env_ = env;
    lp1_ = lp1;
    lp2_ = lp2;
    hp_ = hp;
    lpCoef_ = lpCoef;
    vibPhase_ = vibPhase;
}

float MidiToHz(float midiPitch) { return 440.f * std::exp2((midiPitch - 69.f) / 12.f); }

std::int64_t NoteFrames(const Instrument& instrument, std::int64_t gateFrames) {
    std::int64_t most = 0;
    for (const Tone& t : instrument.tones) most = std::max(most, ToneFrames(t, gateFrames));
    return most;
}

void RenderNote(const Instrument& instrument, std::int64_t startFrame, std::int64_t gateFrames, float midiPitch,
                float velocity, SynthBuffer& dry, SynthBuffer* send) {
    // An empty buffer would make RenderTone divide by zero, and a negative start without wrap
    // would index before the data.
    if (dry.frames == 0 || gateFrames < 0 || (!dry.wrap && startFrame < 0)) return;
    if (send && instrument.echoSend <= 0.f) send = nullptr;
    for (std::size_t i = 0; i < instrument.tones.size(); ++i) {
        const Tone& t = instrument.tones[i];
        RenderTone(t, i, t.gain * instrument.gain * velocity, instrument.pan, startFrame, gateFrames, midiPitch, dry,
                   send, instrument.echoSend);
    }
}

}  // namespace engine::synth
