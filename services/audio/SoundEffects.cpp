/*
 * Describes each sound effect as a small synthesiser Song and hands it out by name. Recipes maps a
 * name to a function that builds the song, so EffectScore runs just the one asked for. The recipes
 * chain calls on Fx, which collects parts and echoes, and shape their tones with the helpers here
 * and in SynthPatches. The name lists are kept apart from the recipes: a listed name without a
 * recipe would pass SoundBank's check and throw only when first rendered.
 */
#include "services/audio/SoundEffects.h"

#include <functional>
#include <map>
#include <stdexcept>

#include "services/audio/SynthPatches.h"

using namespace SynthPatches;
using engine::synth::Echo;
using engine::synth::Note;
using engine::synth::Part;
using engine::synth::Song;

namespace {

// Builder for one Song. Add and With return the builder itself, so a recipe reads as a single
// chain. Done moves the song out, so it comes last and a builder serves for one song only.
struct Fx {
    Song song;
    explicit Fx(const std::string& name) {
        song.name = name;
        song.bpm = 60;  // beats are seconds
        // With one channel there is nothing to pan between, so the helpers below pass a pan of 0.
        song.channels = 1;
        song.targetRms = 0.2f;
    }
    Fx& Add(Instrument instrument, std::vector<Note> notes) {
        song.parts.push_back(Part{std::move(instrument), std::move(notes)});
        return *this;
    }
    Fx& With(Echo echo) {
        song.echoes.push_back(echo);
        return *this;
    }
    Song Done() { return std::move(song); }
};

// Pitches count semitones, so 12 more is an octave up; 72, 76, 79 and 84 make a major chord with
// its octave on top.
Note At(double time, double length, float pitch, float velocity = 1.f) { return Note{time, length, pitch, velocity}; }

Instrument One(Tone t, float gain = 1.f, float echoSend = 0.f) { return MakeInstrument({std::move(t)}, gain, 0.f, echoSend); }

// A struck sound: 1 ms of attack, then a decay to a sustain of zero, so the tone fades out after
// about `decay` seconds even if its note is held longer.
Tone Perc(Waveform w, float decay, float gain = 1.f, float lowpass = 18000.f) {
    return MakeTone(w, {0.001f, decay, 0.f, 0.02f}, gain, lowpass);
}

// Sharper than Perc, with half its attack and release, for the click or knock at the front of an
// effect. Mind the argument order: gain comes after both cutoffs here, but before the lowpass in
// Perc.
Tone NoiseBurst(float decay, float lowpass, float highpass, float gain = 1.f) {
    return Bright(MakeTone(Waveform::Noise, {0.0005f, decay, 0.f, 0.01f}, gain), lowpass, 0.f, highpass);
}

// A sine at the note's pitch under a quieter one at `overtone` times it. The upper one decays in
// 0.4 of the time (0.2 s for a decay of 0.5), so the strike is bright and the tail plain. The
// default 3.01 lies just off a whole multiple, which adds a slight shimmer.
Instrument Bell(float gain, float decay, float overtone = 3.01f, float echoSend = 0.3f) {
    return MakeInstrument({Perc(Waveform::Sine, decay), Ratio(Perc(Waveform::Sine, decay * 0.4f, 0.3f), overtone)}, gain, 0.f, echoSend);
}

// Combo chimes: the n-th climbs higher and rings longer, one more note each step.
Song Combo(int n) {
    // Semitone steps of a major pentatonic scale, in which neighbouring notes do not clash. The
    // loop below reads n + 1 of the 8 entries, so n must not exceed 7.
    static const int PENTATONIC[] = {0, 2, 4, 7, 9, 12, 14, 16};
    std::string name = "c";
    name += static_cast<char>('0' + n);
    Fx fx(name);
    std::vector<Note> notes;
    // Each combo starts a whole tone above the one before. For n = 1 the notes are 76 and 78; for
    // n = 5 they are 84, 86, 88, 91, 93 and 96, the last at 0.275 s with full velocity.
    const float base = 74.f + 2.f * static_cast<float>(n);
    for (int i = 0; i < n + 1; ++i)
        notes.push_back(At(0.055 * i, 0.05, base + static_cast<float>(PENTATONIC[i]), 0.75f + 0.05f * static_cast<float>(i)));
    // From n = 1 to n = 5 the decay grows from 0.43 to 0.75 s and the overtone ratio from 2.5 to
    // 4.5.
    fx.Add(Bell(0.5f, 0.35f + 0.08f * static_cast<float>(n), 2.0f + 0.5f * static_cast<float>(n)), notes);
    if (n >= 4) fx.Add(One(Bright(MakeTone(Waveform::Noise, {0.05f, 0.4f, 0.f, 0.1f}, 0.15f), 14000.f, 0.f, 7000.f)), {At(0.1, 0.1, 60)});
    return fx.With(Echo{0.09f, 0.f, 0.3f, 5000.f, 0.3f}).Done();
}

// Built on the first call and kept for the run. It holds functions, not finished songs, so the
// first lookup does not pay for building every effect. Keys are case-sensitive: "Trungcannon" and
// "trungcannon" are two different effects.
const std::map<std::string, std::function<Song()>>& Recipes() {
    static const std::map<std::string, std::function<Song()>> recipes = {
        {"Shoot", [] {
             // Read the nested helpers from the inside out: Perc makes the tone, Pulse narrows the
             // square wave to a quarter, and Glide slides it over an octave. The slide takes 0.1
             // s, so it lands on note 76 just before the 0.12 s note ends.
             return Fx("Shoot")
                 .Add(One(Glide(Pulse(Perc(Waveform::Square, 0.13f, 1.f, 5000.f), 0.25f), 12.f, 0.1f)), {At(0, 0.12, 76)})
                 .Add(One(NoiseBurst(0.05f, 9000.f, 2000.f, 0.3f)), {At(0, 0.05, 60)})
                 .Done();
         }},
        {"Hit", [] {
             return Fx("Hit")
                 .Add(One(Glide(Perc(Waveform::Triangle, 0.09f), 7.f, 0.04f)), {At(0, 0.09, 62)})
                 .Add(One(NoiseBurst(0.03f, 1500.f, 0.f, 0.5f)), {At(0, 0.03, 60)})
                 .Done();
         }},
        {"Explosion", [] {
             // Fixed ties the low boom to 55 Hz instead of the note, so the 60 given to its At is
             // only a filler.
             return Fx("Explosion")
                 .Add(One(Bright(Perc(Waveform::Noise, 0.7f), 300.f, 5000.f)), {At(0, 0.7, 60)})
                 .Add(One(Glide(Fixed(Perc(Waveform::Sine, 0.5f, 0.8f), 55.f), 12.f, 0.3f, 2.f)), {At(0, 0.5, 60)})
                 .With(Echo{0.05f, 0.f, 0.3f, 2000.f, 0.2f})
                 .Done();
         }},
        {"Match", [] {
             return Fx("Match").Add(Bell(0.6f, 0.5f), {At(0, 0.1, 88), At(0.06, 0.1, 95)}).With(Echo{0.08f, 0.f, 0.25f, 5000.f, 0.25f}).Done();
         }},
        {"FireBall", [] {
             // MakeTone replaces Perc here for its slower attack: over 0.15 s the noise swells
             // where Perc would strike at once.
             return Fx("FireBall")
                 .Add(One(Bright(MakeTone(Waveform::Noise, {0.15f, 0.5f, 0.f, 0.2f}), 800.f, 3000.f, 400.f)), {At(0, 0.35, 60)})
                 .Add(One(Glide(Vibrato(MakeTone(Waveform::Saw, {0.05f, 0.4f, 0.5f, 0.2f}, 0.5f, 700.f), 7.f, 40.f), -12.f, 0.4f)), {At(0, 0.4, 45)})
                 .Done();
         }},
        {"MoveBack", [] {
             // A sustain of 0.6 keeps the tone audible through the whole slide, which takes 0.45
             // s, exactly the length of the note.
             return Fx("MoveBack")
                 .Add(One(Glide(Vibrato(MakeTone(Waveform::Triangle, {0.01f, 0.5f, 0.6f, 0.1f}), 8.f, 30.f), 17.f, 0.45f)), {At(0, 0.45, 55)})
                 .Done();
         }},
        {"Pause", [] {
             return Fx("Pause").Add(One(MakeTone(Waveform::Sine, {0.002f, 0.2f, 0.f, 0.05f}), 0.7f), {At(0, 0.08, 81), At(0.09, 0.12, 76)}).Done();
         }},
        {"Win", [] {
             // The square gives the edge and the triangle the body. Both have a sustain above
             // zero, so the closing chord holds instead of dying away like a Perc tone.
             Instrument brass = MakeInstrument({Bright(MakeTone(Waveform::Square, {0.01f, 0.2f, 0.6f, 0.15f}, 0.6f), 1500.f, 2000.f),
                                                MakeTone(Waveform::Triangle, {0.01f, 0.2f, 0.7f, 0.15f})},
                                               0.5f, 0.f, 0.3f);
             // Three rising notes 0.12 s apart lead to 84 at 0.36 s. The 76 and 79 under it have a
             // velocity of 0.6, so the top note stands out. The bells enter at 0.5 s, while the
             // chord still sounds until 0.91 s.
             return Fx("Win")
                 .Add(brass, {At(0, 0.1, 72), At(0.12, 0.1, 76), At(0.24, 0.1, 79), At(0.36, 0.55, 84), At(0.36, 0.55, 76, 0.6f),
                              At(0.36, 0.55, 79, 0.6f)})
                 .Add(Bell(0.35f, 0.5f), {At(0.5, 0.05, 96), At(0.58, 0.05, 100), At(0.66, 0.05, 103)})
                 .With(Echo{0.15f, 0.f, 0.3f, 4000.f, 0.3f})
                 .Done();
         }},
        {"Fail", [] {
             // The vibrato waits 0.1 s, so each note begins steady and then starts to waver.
             Instrument wah = One(Vibrato(Bright(MakeTone(Waveform::Saw, {0.05f, 0.3f, 0.7f, 0.15f}), 500.f, 1500.f), 5.f, 25.f, 0.1f), 0.6f, 0.2f);
             // Four notes fall by a semitone each, from 67 to 64; the last is held for 0.8 s
             // instead of 0.25.
             return Fx("Fail")
                 .Add(wah, {At(0, 0.25, 67), At(0.3, 0.25, 66), At(0.6, 0.25, 65), At(0.9, 0.8, 64)})
                 .With(Echo{0.2f, 0.f, 0.25f, 2500.f, 0.25f})
                 .Done();
         }},
        {"ChangeColor", [] {
             // The notes start 0.04 s apart but ring for about 0.25 s, so they overlap into a
             // chord.
             return Fx("ChangeColor")
                 .Add(MakeInstrument({Perc(Waveform::Sine, 0.25f), Ratio(Perc(Waveform::Sine, 0.15f, 0.3f), 2.f)}, 0.5f),
                      {At(0, 0.06, 84), At(0.04, 0.06, 88), At(0.08, 0.06, 91), At(0.12, 0.06, 96)})
                 .Add(One(Bright(MakeTone(Waveform::Noise, {0.05f, 0.25f, 0.f, 0.05f}, 0.12f), 15000.f, 0.f, 8000.f)), {At(0, 0.1, 60)})
                 .Done();
         }},
        {"Ganchet", [] {
             std::vector<Note> clicks;
             // Eight clicks, each a semitone above the last, from 78 at 0 s to 85 at 0.245 s.
             // Their decay of at most 15 ms is shorter than the 35 ms between them, which keeps
             // them apart as a rattle.
             for (int i = 0; i < 8; ++i) clicks.push_back(At(0.035 * i, 0.01, 78.f + static_cast<float>(i)));
             return Fx("Ganchet")
                 .Add(MakeInstrument({NoiseBurst(0.015f, 8000.f, 3000.f), Pulse(Perc(Waveform::Square, 0.012f, 0.3f, 6000.f), 0.3f)}, 0.8f), clicks)
                 .Done();
         }},
        {"Trungboss", [] {
             // Overtones at 2.76 and 5.4 times the note are not whole multiples, so the hit rings
             // like struck metal. The higher the tone, the sooner it fades: 0.4, 0.3 and 0.2 s.
             return Fx("Trungboss")
                 .Add(MakeInstrument({Perc(Waveform::Square, 0.4f, 0.5f, 4000.f), Ratio(Perc(Waveform::Sine, 0.3f, 0.5f), 2.76f),
                                      Ratio(Perc(Waveform::Sine, 0.2f, 0.3f), 5.4f)},
                                     0.7f),
                      {At(0, 0.3, 57)})
                 .Add(One(NoiseBurst(0.05f, 4000.f, 0.f, 0.5f)), {At(0, 0.05, 60)})
                 .Done();
         }},
        {"Trungcannon", [] {
             return Fx("Trungcannon")
                 .Add(One(Glide(Fixed(Perc(Waveform::Sine, 0.25f), 90.f), 12.f, 0.08f, 2.f)), {At(0, 0.25, 60)})
                 .Add(One(NoiseBurst(0.15f, 1200.f, 0.f, 0.6f)), {At(0, 0.15, 60)})
                 .Done();
         }},
        {"cannonxuathien", [] {
             // The slide and its note both last 0.45 s, and the bell strikes at that same moment.
             // Change the three numbers together, or the bell no longer marks the arrival.
             return Fx("cannonxuathien")
                 .Add(One(Glide(Bright(MakeTone(Waveform::Saw, {0.05f, 0.5f, 0.7f, 0.1f}), 1200.f, 2000.f), -19.f, 0.45f), 0.5f), {At(0, 0.45, 67)})
                 .Add(Bell(0.5f, 0.4f), {At(0.45, 0.05, 91)})
                 .Done();
         }},
        {"trungboss2", [] {
             return Fx("trungboss2")
                 .Add(MakeInstrument({Glide(Vibrato(Perc(Waveform::Sine, 0.35f), 14.f, 60.f), 7.f, 0.25f),
                                      Ratio(Perc(Waveform::Triangle, 0.2f, 0.3f), 2.f)},
                                     0.8f),
                      {At(0, 0.3, 60)})
                 .Done();
         }},
        {"boss2xuathien", [] {
             // Used twice in the instrument below: Ratio returns a changed copy, detuned by 12
             // cents, and the two beat against each other for a thicker sound.
             Tone growl = Glide(Vibrato(Bright(MakeTone(Waveform::Saw, {0.15f, 0.9f, 0.6f, 0.3f}, 0.6f), 500.f, 800.f), 6.f, 50.f), -5.f, 0.8f);
             return Fx("boss2xuathien")
                 .Add(MakeInstrument({growl, Ratio(growl, 1.f, 12.f)}, 0.6f), {At(0, 0.8, 36)})
                 .Add(MakeInstrument({Bright(Perc(Waveform::Square, 0.3f, 0.6f), 2500.f, 0.f)}, 0.4f), {At(0.8, 0.2, 60), At(0.8, 0.2, 67)})
                 .Done();
         }},
        {"trungbossbienhinh", [] {
             return Fx("trungbossbienhinh")
                 .Add(MakeInstrument({Vibrato(Pulse(Perc(Waveform::Square, 0.3f, 0.6f, 3500.f), 0.2f), 25.f, 150.f),
                                      Ratio(Perc(Waveform::Sine, 0.25f, 0.4f), 3.3f)},
                                     0.7f),
                      {At(0, 0.25, 71)})
                 .Done();
         }},
        {"bossbienhinhban", [] {
             // Slides across three octaves (36 semitones) in 0.18 s, the full length of the note.
             return Fx("bossbienhinhban")
                 .Add(One(Glide(Perc(Waveform::Saw, 0.2f, 1.f, 6000.f), 36.f, 0.18f, 2.f), 0.6f, 0.4f), {At(0, 0.18, 50)})
                 .With(Echo{0.07f, 0.f, 0.35f, 4000.f, 0.4f})
                 .Done();
         }},
        {"chapbanh", [] {
             return Fx("chapbanh").Add(One(Glide(Perc(Waveform::Sine, 0.07f), -12.f, 0.05f)), {At(0, 0.05, 72), At(0.09, 0.05, 79)}).Done();
         }},
        {"bosstrum", [] {
             return Fx("bosstrum")
                 .Add(One(Glide(Bright(Perc(Waveform::Square, 0.45f), 400.f, 1200.f), 12.f, 0.35f)), {At(0, 0.4, 31)})
                 .Add(One(NoiseBurst(0.3f, 700.f, 0.f, 0.5f)), {At(0, 0.3, 60)})
                 .Done();
         }},
        {"c1", [] { return Combo(1); }},
        {"c2", [] { return Combo(2); }},
        {"c3", [] { return Combo(3); }},
        {"c4", [] { return Combo(4); }},
        {"c5", [] { return Combo(5); }},
        {"booter", [] {
             std::vector<Note> up;
             // One major triad over two octaves: 79, 83, 86, then the same 12 semitones higher.
             // The loop's count of 6 must match this array's length.
             const float steps[] = {79, 83, 86, 91, 95, 98};
             for (int i = 0; i < 6; ++i) up.push_back(At(0.035 * i, 0.04, steps[i], 0.8f));
             return Fx("booter")
                 .Add(Bell(0.45f, 0.3f, 3.f, 0.4f), up)
                 .Add(One(Bright(MakeTone(Waveform::Noise, {0.1f, 0.5f, 0.f, 0.1f}, 0.15f), 14000.f, 0.f, 6000.f)), {At(0, 0.2, 60)})
                 .With(Echo{0.11f, 0.f, 0.35f, 5000.f, 0.35f})
                 .Done();
         }},
        {"bossdie", [] {
             // Three layers: noise fading over 1.2 s, a sine tied to 45 Hz, and a square wave that
             // enters 0.05 s later and slides two octaves over its whole 0.8 s note.
             return Fx("bossdie")
                 .Add(One(Bright(Perc(Waveform::Noise, 1.2f), 200.f, 6000.f)), {At(0, 1.2, 60)})
                 .Add(One(Glide(Fixed(Perc(Waveform::Sine, 1.0f, 0.9f), 45.f), 12.f, 0.5f, 2.f)), {At(0, 1.0, 60)})
                 .Add(One(Glide(Bright(MakeTone(Waveform::Square, {0.01f, 0.8f, 0.5f, 0.2f}, 0.3f), 2000.f, 0.f), 24.f, 0.8f)), {At(0.05, 0.8, 48)})
                 .With(Echo{0.2f, 0.f, 0.3f, 2500.f, 0.3f})
                 .Done();
         }},
        {"banhra", [] {
             return Fx("banhra")
                 .Add(MakeInstrument({Glide(Perc(Waveform::Sine, 0.1f), -7.f, 0.06f), Ratio(Perc(Waveform::Triangle, 0.06f, 0.2f), 2.f)}, 0.8f),
                      {At(0, 0.08, 79)})
                 .Done();
         }},
        {"trungcannon", [] {
             return Fx("trungcannon")
                 .Add(MakeInstrument({Perc(Waveform::Triangle, 0.18f), Ratio(Perc(Waveform::Sine, 0.15f, 0.5f), 1.5f)}, 0.6f), {At(0, 0.15, 96)})
                 .Add(One(NoiseBurst(0.01f, 12000.f, 4000.f, 0.4f)), {At(0, 0.01, 60)})
                 .Done();
         }},
        {"timer", [] {
             // Both tones are tied to fixed frequencies, so the tick does not depend on its note
             // number.
             return Fx("timer")
                 .Add(MakeInstrument({Fixed(Perc(Waveform::Sine, 0.03f), 1800.f), Fixed(Perc(Waveform::Sine, 0.02f, 0.4f), 2600.f)}, 0.7f),
                      {At(0, 0.03, 60)})
                 .Add(One(NoiseBurst(0.008f, 12000.f, 5000.f, 0.4f)), {At(0, 0.008, 60)})
                 .Done();
         }},
        {"Danger", [] {
             // A low double thump, like a heartbeat.
             return Fx("Danger")
                 .Add(MakeInstrument({Glide(Perc(Waveform::Sine, 0.16f), -5.f, 0.08f), Ratio(Perc(Waveform::Triangle, 0.08f, 0.35f), 2.f)}, 0.9f),
                      {At(0, 0.14, 45), At(0.17, 0.12, 43)})
                 .Done();
         }},
        {"Bomtime", [] {
             // Two equal beeps. The first note ends at 0.08 s and its release takes 0.02 s,
             // leaving about 0.05 s of silence before the second at 0.15 s.
             return Fx("Bomtime")
                 .Add(One(Bright(MakeTone(Waveform::Square, {0.002f, 0.1f, 0.8f, 0.02f}), 4000.f, 0.f), 0.5f), {At(0, 0.08, 81), At(0.15, 0.08, 81)})
                 .Done();
         }},
        {"Button.Default", [] {
             return Fx("Button.Default")
                 .Add(One(Glide(Perc(Waveform::Sine, 0.05f), 5.f, 0.02f), 0.8f), {At(0, 0.04, 84)})
                 .Add(One(NoiseBurst(0.006f, 10000.f, 3000.f, 0.3f)), {At(0, 0.006, 60)})
                 .Done();
         }},
    };
    return recipes;
}

}  // namespace

// A name's position is the value of its `Sound::Others` entry: 3 gives "Match" and 31 gives
// "Danger". Insert a new name at its enum value's position; a shifted list plays the wrong effects
// without any error.
const std::vector<std::string>& OtherSoundNames() {
    static const std::vector<std::string> names = {
        "Shoot",     "Hit",   "Explosion", "Match",       "FireBall",       "MoveBack",   "Pause",         "Win",
        "Fail",      "ChangeColor", "Ganchet", "Trungboss", "Trungcannon", "cannonxuathien", "trungboss2", "boss2xuathien",
        "trungbossbienhinh", "bossbienhinhban", "chapbanh", "bosstrum", "c1", "c2", "c3", "c4", "c5", "booter", "bossdie",
        "banhra",    "trungcannon", "timer", "Bomtime", "Danger"};
    return names;
}

// These names share one map in SoundBank with the effects, so they must differ from those.
const std::vector<std::string>& ButtonSoundNames() {
    static const std::vector<std::string> names = {"Button.Default"};
    return names;
}

// Builds the song anew on every call; SoundBank keeps the rendered clip, so a recipe normally runs
// once for each bank.
Song EffectScore(const std::string& name) {
    auto it = Recipes().find(name);
    if (it == Recipes().end()) throw std::invalid_argument("no sound effect named '" + name + "'");
    return it->second();
}
