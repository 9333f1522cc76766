/*
 * Turns a style into a score in one pass over the form: each letter is a section of four bars,
 * sixteen beats, whose notes are added to separate parts for melody, pad, bass, arpeggio and
 * drums. The melody is written relative to its section's start and then shifted into place, which
 * lets a repeated letter reuse it. Random choices all come from one Dice in a fixed order, so a
 * style gives the same song each time, and an added or moved draw changes what follows. The
 * melody's current degree and the pad's voices carry over between bars and sections.
 */
#include "services/audio/MusicComposer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

using engine::synth::Note;
using engine::synth::Part;
using engine::synth::Song;

namespace {

// A private generator: the music must not move the game's seeded sequence, and must come out the
// same on every run and every standard library.
class Dice {
public:
    explicit Dice(uint64_t seed) : s_(seed) {}
    // The SplitMix64 step. Unsigned arithmetic wraps by definition, so a seed gives the same
    // sequence everywhere.
    uint64_t Next() {
        uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }

private:
    uint64_t s_;
};

constexpr std::array<int, 7> MAJOR = {0, 2, 4, 5, 7, 9, 11};

// Turns a scale degree into a MIDI pitch, 0 being the tonic and seven degrees an octave. With
// tonic 60, degree 9 is 60 + 12 + 4 = 76; degree -1 rounds down to octave -1 and gives 60 - 12 +
// 11 = 59.
int Pitch(int tonic, int degree) {
    int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    return tonic + 12 * octave + MAJOR[static_cast<std::size_t>(degree - 7 * octave)];
}

int PitchClassDegree(int degree) { return ((degree % 7) + 7) % 7; }

bool InChord(int degree, int chordRoot) {
    int d = PitchClassDegree(degree - chordRoot);
    return d == 0 || d == 2 || d == 4;
}

// One bar's melody rhythm: (onset, length) in eighths.
using Rhythm = std::vector<std::pair<int, int>>;
// Entries run in order of onset and end by eighth 8, so notes neither overlap nor cross the bar.
// Adding a rhythm changes how draws map to bars and so alters existing tunes.
const std::vector<Rhythm>& FlowingRhythms() {
    static const std::vector<Rhythm> r = {
        {{0, 2}, {2, 1}, {3, 1}, {4, 2}, {6, 2}},
        {{0, 1}, {1, 1}, {2, 2}, {4, 3}},
        {{0, 3}, {3, 1}, {4, 2}, {6, 1}, {7, 1}},
        {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {6, 2}},
        {{1, 1}, {2, 2}, {4, 1}, {5, 1}, {6, 2}},
        {{0, 2}, {2, 2}, {4, 1}, {5, 1}, {6, 1}, {7, 1}},
        {{0, 3}, {3, 3}, {6, 2}},
    };
    return r;
}
const std::vector<Rhythm>& CadenceRhythms() {
    static const std::vector<Rhythm> r = {
        {{0, 2}, {2, 2}, {4, 4}},
        {{0, 4}, {4, 2}, {6, 2}},
        {{0, 6}},
        {{0, 1}, {1, 1}, {2, 5}},
    };
    return r;
}

struct Phrase {
    std::vector<Note> notes;  // beats relative to the phrase start
};

class Melody {
public:
    // leadLow is within the range and leadHigh is not: with tonic 60, 67 to 84 gives degrees 4 to
    // 13, pitches 67 to 83, and a start at degree 8.
    Melody(const MusicStyle& s, Dice& dice) : s_(s), dice_(dice) {
        low_ = DegreeAtOrAbove(s.leadLow);
        high_ = DegreeAtOrAbove(s.leadHigh) - 1;
        current_ = (low_ + high_) / 2;
    }

    // One bar over `chord`; a cadence bar comes to rest on the chord's root or third.
    void Bar(std::vector<Note>& out, double barBeat, int chord, bool cadence) {
        const auto& pool = cadence ? CadenceRhythms() : FlowingRhythms();
        const Rhythm& rhythm = pool[static_cast<std::size_t>(dice_.Below(static_cast<int>(pool.size())))];
        for (std::size_t i = 0; i < rhythm.size(); ++i) {
            auto [onset, len] = rhythm[i];
            bool strong = onset == 0 || onset == 4;
            bool last = i + 1 == rhythm.size();
            // Tested before strong: in a bar of one note the first note is also the last and must
            // come to rest.
            if (cadence && last) current_ = NearestChordTone(chord, true);
            else if (strong) current_ = NearestChordTone(chord, false);
            else current_ = Step();
            float vel = strong ? 0.95f : 0.78f;
            // Onsets and lengths are in eighths, half a beat each; the 0.92 leaves a small gap, so
            // a quarter lasts 0.92 beats.
            out.push_back(Note{barBeat + onset * 0.5, len * 0.5 * 0.92, static_cast<float>(Pitch(s_.tonic, current_)), vel});
        }
    }

private:
    int DegreeAtOrAbove(int midi) const {
        int d = -14;
        while (Pitch(s_.tonic, d) < midi) ++d;
        return d;
    }
    int Clamp(int d) const { return std::clamp(d, low_, high_); }
    int NearestChordTone(int chord, bool rootOrThird) {
        int best = current_;
        int bestDist = 99;
        for (int d = low_; d <= high_; ++d) {
            int rel = PitchClassDegree(d - chord);
            bool ok = rootOrThird ? (rel == 0 || rel == 2) : InChord(d, chord);
            // A degree of distance costs 2 and the draw adds 0 or 1, so chance only decides
            // between tones equally far away, and a current note that already fits is kept. The
            // draw is made for unfit degrees too, so the number of draws depends on the range
            // alone.
            int dist = std::abs(d - current_) * 2 + (d == current_ ? 1 : 0) + dice_.Below(2);
            if (ok && dist < bestDist) {
                best = d;
                bestDist = dist;
            }
        }
        return best;
    }
    int Step() {
        int roll = dice_.Below(100);
        // One degree in 62 of 100 rolls, two in 23, a repeat in 8, three in 7. The direction then
        // leans 64 to 36 downwards above the middle and upwards elsewhere, and a step past either
        // end is turned round.
        int size = roll < 62 ? 1 : roll < 85 ? 2 : roll < 93 ? 0 : 3;
        int mid = (low_ + high_) / 2;
        int dir = dice_.Chance(current_ > mid ? 64 : 36) ? -1 : 1;
        int next = current_ + dir * size;
        if (next < low_ || next > high_) next = current_ - dir * size;
        return Clamp(next);
    }

    const MusicStyle& s_;
    Dice& dice_;
    int low_, high_, current_;
};

const std::vector<int>& Progression(const MusicStyle& s, char section) {
    // Letters other than B and C share A's chords, though Compose still gives each its own melody.
    const std::vector<int>& p = section == 'B' ? s.progressionB : section == 'C' ? s.progressionC : s.progressionA;
    if (p.size() != 4)
        throw std::invalid_argument("music style '" + s.name + "': progression " + std::string(1, section) +
                                    " must have four chords, one per bar");
    return p;
}

void Drums(const std::string& pattern, std::vector<Note>& out, double barBeat,
           float pitch, bool swing) {
    for (std::size_t step = 0; step < pattern.size() && step < 16; ++step) {
        char c = pattern[step];
        if (c == '.') continue;
        double beat = barBeat + static_cast<double>(step) * 0.25;
        // Steps are sixteenths, so remainder 2 is the off-beat eighth: step 2 moves from beat 0.5
        // to 0.58.
        if (swing && step % 4 == 2) beat += 0.08;
        out.push_back(Note{beat, 0.2, pitch, c == 'x' ? 1.f : 0.55f});
    }
}

// Close voicing around the middle of the pad's register, each voice moving as little as it can.
std::vector<int> Voicing(const MusicStyle& s, int chord, bool seventh, std::vector<int>& previous) {
    std::vector<int> degrees = {chord, chord + 2, chord + 4};
    if (seventh) degrees.push_back(chord + 6);
    std::vector<int> pitches;
    for (std::size_t i = 0; i < degrees.size(); ++i) {
        int p = Pitch(s.tonic - 12, degrees[i]);
        // The first chord aims at fixed pitches, later ones at the previous voices; each tone then
        // moves by octaves to within six semitones. With tonic 60, chord 0 gives 60, 64, 67, and
        // chord 4 with its seventh then gives 55, 59, 62, 65.
        int target = i < previous.size() ? previous[i] : s.tonic - 5 + static_cast<int>(i) * 4;
        while (p < target - 6) p += 12;
        while (p > target + 6) p -= 12;
        pitches.push_back(p);
    }
    previous = pitches;
    return pitches;
}

}  // namespace

Song Compose(const MusicStyle& s) {
    if (s.form.empty()) throw std::invalid_argument("music style '" + s.name + "': the form names no section");
    Dice dice(s.seed);
    Song song;
    song.name = s.name;
    song.bpm = s.bpm;
    song.loop = true;
    song.channels = 2;
    song.beats = static_cast<double>(s.form.size()) * 16.0;
    song.echoes = s.echoes;

    Part lead{s.lead, {}}, pad{s.pad, {}}, bass{s.bass, {}}, arp{s.arp, {}}, bell{s.bell, {}};
    Part kick{s.kick, {}}, snare{s.snare, {}}, hat{s.hat, {}};

    // Each distinct section letter gets its melody once; a repeat takes it and rewrites the cadence.
    std::vector<std::pair<char, std::vector<Note>>> melodies;
    Melody melody(s, dice);
    std::vector<int> voices;

    for (std::size_t sec = 0; sec < s.form.size(); ++sec) {
        const char letter = s.form[sec];
        const std::vector<int>& prog = Progression(s, letter);
        const double secBeat = static_cast<double>(sec) * 16.0;
        const bool lastSection = sec + 1 == s.form.size();
        const bool breakSection = letter == 'C';

        auto known = std::find_if(melodies.begin(), melodies.end(), [&](const auto& m) { return m.first == letter; });
        std::vector<Note> phrase;
        if (known == melodies.end()) {
            for (int bar = 0; bar < 4; ++bar) melody.Bar(phrase, bar * 4.0, prog[static_cast<std::size_t>(bar)], bar == 3);
            melodies.emplace_back(letter, phrase);
        } else {
            // The first three bars are reused and bar four, from beat 12, is written anew. The
            // stored phrase is not changed, so each repeat varies the first version.
            for (const Note& n : known->second)
                if (n.beat < 12.0) phrase.push_back(n);
            melody.Bar(phrase, 12.0, prog[3], true);
        }
        for (Note n : phrase) {
            n.beat += secBeat;
            if (breakSection) {  // the break hands the tune to the bells, an octave up
                n.pitch += 12.f;
                n.velocity *= 0.8f;
                bell.notes.push_back(n);
            } else {
                if (s.swing && std::fmod(n.beat, 1.0) > 0.4) n.beat += 0.08;
                lead.notes.push_back(n);
            }
        }

        for (int bar = 0; bar < 4; ++bar) {
            const int chord = prog[static_cast<std::size_t>(bar)];
            const double barBeat = secBeat + bar * 4.0;
            // The last section always fills, without a draw; the others draw once, in their last
            // bar, for an even chance.
            const bool fillBar = bar == 3 && (lastSection || dice.Chance(50));

            // Chords on degrees 1 and 4 always carry the seventh; degree 5 does half the time, and
            // only that chord uses a draw.
            bool seventh = chord == 1 || chord == 4 || (chord == 5 && dice.Chance(50));
            for (int p : Voicing(s, chord, seventh, voices))
                pad.notes.push_back(Note{barBeat, breakSection ? 3.9 : 3.8, static_cast<float>(p), 0.6f});

            const int root = Pitch(s.tonic - 24, chord);
            const int fifth = Pitch(s.tonic - 24, chord + 4);
            switch (s.bassStyle) {
            case MusicStyle::Bass::RootFifth:
                for (int i = 0; i < 4; ++i)
                    bass.notes.push_back(Note{barBeat + i, i % 2 ? 0.45 : 0.9, static_cast<float>(i == 2 ? fifth : root), i % 2 ? 0.7f : 1.f});
                break;
            case MusicStyle::Bass::Walking: {
                // The next bar wraps to this section's first chord. With tonic 67, chords 0 then 3
                // give root 43 and next 48, so the walk is 43, 47, 50, 47.
                const int next = Pitch(s.tonic - 24, prog[static_cast<std::size_t>((bar + 1) % 4)]);
                const int approach = next + (next > root ? -1 : 1);  // chromatic step into the next chord
                const int walk[4] = {root, Pitch(s.tonic - 24, chord + 2), fifth, approach};
                for (int i = 0; i < 4; ++i) bass.notes.push_back(Note{barBeat + i, 0.8, static_cast<float>(walk[i]), i == 0 ? 1.f : 0.8f});
                break;
            }
            case MusicStyle::Bass::Octaves:
                for (int i = 0; i < 8; ++i)
                    bass.notes.push_back(Note{barBeat + i * 0.5, 0.4, static_cast<float>(root + (i % 2) * 12), i % 2 ? 0.75f : 1.f});
                break;
            case MusicStyle::Bass::Syncopated: {
                const double at[5] = {0, 1.5, 2.5, 3, 3.5};
                const int pitch[5] = {root, root, fifth, root + 12, fifth};
                for (int i = 0; i < 5; ++i) bass.notes.push_back(Note{barBeat + at[i], 0.4, static_cast<float>(pitch[i]), i ? 0.8f : 1.f});
                break;
            }
            }

            if (s.arpSteps > 0 && !breakSection) {
                const double step = 4.0 / s.arpSteps;
                static const int order[8] = {0, 1, 2, 3, 2, 1, 0, 1};
                for (int i = 0; i < s.arpSteps; ++i) {
                    int tone = order[i % 8];
                    int degree = chord + (tone == 3 ? 7 : tone * 2);
                    // Accents land on the four beats: steps 0, 4, 8, 12 of 16, or 0, 2, 4, 6 of 8.
                    bool accent = (i * 4) % s.arpSteps == 0;
                    arp.notes.push_back(Note{barBeat + i * step, step * 0.8, static_cast<float>(Pitch(s.tonic, degree)), accent ? 0.9f : 0.6f});
                }
            }

            const float drumPitch = 60.f;
            // A break has no kick, and no snare apart from the fill in its last bar.
            if (breakSection) {
                Drums(s.hatPattern, hat.notes, barBeat, drumPitch, s.swing);
                if (bar == 3) Drums(s.fillPattern, snare.notes, barBeat, drumPitch, s.swing);
                continue;
            }
            Drums(s.kickPattern, kick.notes, barBeat, drumPitch, s.swing);
            Drums(fillBar ? s.fillPattern : s.snarePattern, snare.notes, barBeat, drumPitch, s.swing);
            Drums(s.hatPattern, hat.notes, barBeat, drumPitch, s.swing);
        }
    }
    // Parts without notes are left out, such as the bells when the form has no C.
    for (Part* p : {&lead, &pad, &bass, &arp, &bell, &kick, &snare, &hat})
        if (!p->notes.empty()) song.parts.push_back(std::move(*p));
    return song;
}
