#pragma once
// Writes the game's music loops: from a style (tempo, key, chord progressions, form, instruments,
// drum patterns, a seed) to a synthesiser score. Sections are four bars; letters of the form name
// them (the same letter shares its melody, a repeated letter varies its cadence), and the last bar
// of every section gets a drum fill, the last of the loop leading back to the top.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/SynthSong.h"

struct MusicStyle {
    enum class Bass { RootFifth, Walking, Octaves, Syncopated };

    std::string name;
    double bpm = 120;
    int tonic = 60;                        ///< MIDI pitch of the key's first degree, middle register
    std::vector<int> progressionA;         ///< one chord per bar: scale degree of its root (0 = I)
    std::vector<int> progressionB;
    std::vector<int> progressionC;         ///< used by a 'C' section (a lighter break)
    std::string form = "AABA";
    uint64_t seed = 1;

    engine::synth::Instrument lead, pad, bass, arp, bell, kick, snare, hat;
    // 16 steps a bar: 'x' full hit, 'o' soft hit, '.' rest.
    std::string kickPattern, snarePattern, hatPattern, fillPattern;
    Bass bassStyle = Bass::RootFifth;
    int arpSteps = 8;                      ///< arpeggio notes per bar (0: none)
    int leadLow = 67, leadHigh = 84;       ///< melody range
    bool swing = false;                    ///< off-beat eighths pushed late
    std::vector<engine::synth::Echo> echoes;
};

engine::synth::Song Compose(const MusicStyle& style);
