/*
 * Builds synthesiser tones and instruments from plain arguments. MakeTone sets waveform, envelope,
 * gain and cutoff; the modifiers take a tone by value, overwrite a few fields and return it, so
 * calls nest and the caller's tone stays unchanged. MakeInstrument then gathers the tones. Fields
 * that no helper sets keep their defaults.
 */
#pragma once
// Small helpers for writing instruments by hand in the sound design.
#include "engine/audio/SynthVoice.h"

namespace SynthPatches {

using engine::synth::Adsr;
using engine::synth::Instrument;
using engine::synth::Tone;
using engine::synth::Waveform;

inline Tone MakeTone(Waveform wave, Adsr env, float gain = 1.f, float lowpassHz = 18000.f) {
    Tone t;
    t.wave = wave;
    t.env = env;
    t.gain = gain;
    t.lowpassHz = lowpassHz;
    return t;
}

inline Instrument MakeInstrument(std::vector<Tone> tones, float gain, float pan = 0.f, float echoSend = 0.f) {
    Instrument i;
    i.tones = std::move(tones);
    i.gain = gain;
    i.pan = pan;
    i.echoSend = echoSend;
    return i;
}

/// A pitched tone sliding from `semitones` away onto its note in `seconds`.
inline Tone Glide(Tone t, float semitones, float seconds, float shape = 1.f) {
    t.glideSemitones = semitones;
    t.glideTime = seconds;
    t.glideShape = shape;
    return t;
}

inline Tone Vibrato(Tone t, float hz, float cents, float delay = 0.f) {
    t.vibratoHz = hz;
    t.vibratoCents = cents;
    t.vibratoDelay = delay;
    return t;
}

inline Tone Fixed(Tone t, float hz) {
    t.fixedHz = hz;
    return t;
}

inline Tone Ratio(Tone t, float ratio, float detuneCents = 0.f) {
    t.ratio = ratio;
    t.detuneCents = detuneCents;
    return t;
}

// Replaces the cutoff given to MakeTone, and writes the highpass even when that argument is left
// out, so in nested calls the outermost Bright decides all three filter fields.
inline Tone Bright(Tone t, float lowpassHz, float envHz, float highpassHz = 0.f) {
    t.lowpassHz = lowpassHz;
    t.lowpassEnvHz = envHz;
    t.highpassHz = highpassHz;
    return t;
}

inline Tone Pulse(Tone t, float width) {
    t.pulseWidth = width;
    return t;
}

}  // namespace SynthPatches
