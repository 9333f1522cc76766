#pragma once
// Instruments and the rendering of one note into a float buffer. An instrument is a stack of
// tones (oscillator, envelope, filters, glide, vibrato); a drum is just an instrument whose tones
// ignore the note's pitch.
#include <cstdint>
#include <vector>

#include "engine/audio/SynthEnvelope.h"
#include "engine/audio/SynthFilter.h"
#include "engine/audio/SynthOscillator.h"

namespace engine::synth {

struct Tone {
    Waveform wave = Waveform::Sine;
    float ratio = 1.f;          ///< multiple of the note's frequency (2 = an octave up)
    float fixedHz = 0.f;        ///< when > 0, the tone's pitch, whatever the note says
    float detuneCents = 0.f;
    float pulseWidth = 0.5f;    ///< square waves only
    float gain = 1.f;
    Adsr env;
    float lowpassHz = 18000.f;  ///< cutoff at envelope level 0 ...
    float lowpassEnvHz = 0.f;   ///< ... plus this much at the envelope's peak
    float highpassHz = 0.f;
    float glideSemitones = 0.f; ///< starts this far off the pitch and slides onto it
    float glideTime = 0.f;      ///< seconds the slide takes
    float glideShape = 1.f;     ///< 1 = straight line in pitch; higher drops faster at first
    float vibratoHz = 0.f;
    float vibratoCents = 0.f;
    float vibratoDelay = 0.f;   ///< seconds before the vibrato sets in
};

struct Instrument {
    std::vector<Tone> tones;
    float gain = 1.f;
    float pan = 0.f;       ///< -1 left … 1 right (stereo buffers only)
    float echoSend = 0.f;  ///< share of the dry signal fed to the echoes
};

/// Interleaved float samples at the clip sample rate. A wrapping buffer is a loop: whatever is
/// written past its end lands at its beginning, so a note held over the loop point rings on into
/// the next turn instead of being cut.
struct SynthBuffer {
    int channels = 1;
    std::size_t frames = 0;
    bool wrap = false;
    std::vector<float> data;

    SynthBuffer(int channelCount, std::size_t frameCount, bool wraps)
        : channels(channelCount), frames(frameCount), wrap(wraps), data(frameCount * static_cast<std::size_t>(channelCount), 0.f) {}
};

/// One tone of one note, rendered in as many pieces as the caller likes: the samples do not
/// depend on where the pieces are cut.
class ToneVoice {
public:
    ToneVoice(const Tone& tone, std::size_t toneIndex, float gain, float pan, std::int64_t startFrame,
              std::int64_t gateFrames, float midiPitch, int channels, float sendGain);
    /// Adds the next `count` frames (fewer once the tone has ended) to `dry` and, when given,
    /// `send`, both interleaved with the channel count given at construction. Returns the frames
    /// mixed.
    std::int64_t Mix(float* dry, float* send, std::int64_t count);
    bool done() const { return i_ >= frames_; }
    /// Frames still to sound.
    std::int64_t left() const { return frames_ - i_; }

private:
    template <int Channels, bool Sends>
    void Run(float* dry, float* send, std::int64_t end);

    const Tone* t_;
    std::int64_t frames_, gate_, i_ = 0;
    float baseHz_;
    Oscillator osc_;
    Envelope env_;
    LowPass lp1_, lp2_;
    HighPass hp_;
    float hpCoef_, lpCoef_;
    bool sweepFilter_, lowpass_;
    std::int64_t glideFrames_;
    float vibStep_, vibDepth_;
    std::int64_t vibStart_;
    float vibPhase_ = 0.f;
    float left_, right_, sendGain_;
    int channels_;
};

/// Adds one note to `dry` (and, scaled by the instrument's echoSend, to `send` when given).
/// `gateFrames` is how long the note is held; the release rings on after it.
void RenderNote(const Instrument& instrument, std::int64_t startFrame, std::int64_t gateFrames, float midiPitch,
                float velocity, SynthBuffer& dry, SynthBuffer* send);

/// Frames a note of `gateFrames` sounds in all, release included.
std::int64_t NoteFrames(const Instrument& instrument, std::int64_t gateFrames);

float MidiToHz(float midiPitch);

}  // namespace engine::synth
