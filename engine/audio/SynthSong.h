#pragma once
// A score for the synthesiser: instruments, their notes on a beat grid, and echoes. Rendered either
// as a seamless loop (music) or as a one-shot that ends when its last sound has died (effects; at
// 60 beats per minute a beat is a second).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthEcho.h"
#include "engine/audio/SynthVoice.h"

namespace engine::synth {

struct Note {
    double beat = 0;       ///< start, in beats from the top
    double length = 1;     ///< held for this many beats
    float pitch = 60.f;    ///< MIDI note number (60 = middle C); fractions bend
    float velocity = 1.f;
};

struct Part {
    Instrument instrument;
    std::vector<Note> notes;
};

struct Song {
    std::string name;
    double bpm = 120;
    double beats = 0;          ///< loop length; ignored for one-shots
    bool loop = false;
    int channels = 1;
    std::vector<Part> parts;
    std::vector<Echo> echoes;
    float targetRms = 0.15f;   ///< loudness the render is levelled to ...
    float peakLimit = 0.89f;   ///< ... unless that would push a peak past this (about -1 dBFS)
};

/// The synthesiser's version. Bump it with every change to what a score sounds like (oscillators,
/// envelopes, filters, voices, echoes, levelling, the sample rate, a new field of the score):
/// files of turns rendered by an older version (SynthCache) are then refused and rendered again.
inline constexpr std::uint32_t SYNTH_VERSION = 1;

/// Renders the score into a clip named after it. Throws std::invalid_argument for a loop without
/// length or a channel count other than 1 or 2.
ClipPtr Render(const Song& song);

}  // namespace engine::synth
