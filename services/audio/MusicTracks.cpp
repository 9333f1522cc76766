/*
 * Holds the background tracks as data: one function per track fills a MusicStyle, and
 * MusicTrackStyle picks it by name, ready for Compose to turn into a score. The drums come from
 * three shared builders with a few values set per track, while the other instruments are put
 * together in place. Each lookup builds a fresh style, so a caller may change its copy. Music
 * finds a track's name by its position in MusicTrackNames, which ties that list to the Type
 * values.
 */
#include "services/audio/MusicTracks.h"

#include <stdexcept>

#include "services/audio/SynthPatches.h"

using namespace SynthPatches;
using engine::synth::Echo;

namespace {

// Compose writes every drum note at the same pitch, so a drum's tuning comes from the value given
// to Fixed, not from the score.
Instrument Kick(float gain) {
    return MakeInstrument({Glide(Fixed(MakeTone(Waveform::Sine, {0.001f, 0.32f, 0.f, 0.02f}), 48.f), 30.f, 0.05f, 2.f),
                           MakeTone(Waveform::Noise, {0.0005f, 0.012f, 0.f, 0.005f}, 0.22f, 2500.f)},
                          gain);
}

// bodyHz tunes the triangle layer alone; the noise layer is the same in every track.
Instrument Snare(float gain, float bodyHz, float echoSend) {
    return MakeInstrument({Bright(MakeTone(Waveform::Noise, {0.001f, 0.17f, 0.f, 0.03f}, 0.8f), 6500.f, 0.f, 900.f),
                           Glide(Fixed(MakeTone(Waveform::Triangle, {0.001f, 0.09f, 0.f, 0.02f}, 0.6f), bodyHz), 5.f, 0.03f)},
                          gain, 0.05f, echoSend);
}

Instrument Hat(float gain, float decay, float pan) {
    return MakeInstrument({Bright(MakeTone(Waveform::Noise, {0.001f, decay, 0.f, 0.01f}), 13000.f, 0.f, 7000.f)}, gain, pan);
}

// Every track adds this as its second echo and sets just the last value, from 0.1 to 0.14.
Echo Room(float wet) { return Echo{0.031f, 0.006f, 0.45f, 3500.f, wet}; }

// The loop is 4 sections of 16 beats: 64 beats at 100 a minute, 38.4 seconds. progressionC may
// stay empty while the form has no C; adding one would make Compose throw.
MusicStyle Home() {
    MusicStyle s;
    s.name = "Home";
    s.bpm = 100;
    s.tonic = 65;  // F
    // Degrees count from 0, so in F these are F, D minor, B flat and C, the last with its seventh.
    s.progressionA = {0, 5, 3, 4};
    s.progressionB = {3, 4, 2, 5};
    s.form = "AABA";
    s.seed = 0x486f6d65;
    s.lead = MakeInstrument({Vibrato(MakeTone(Waveform::Sine, {0.03f, 0.3f, 0.7f, 0.18f}), 5.f, 14.f, 0.18f),
                             Ratio(MakeTone(Waveform::Triangle, {0.04f, 0.3f, 0.5f, 0.18f}, 0.35f, 6000.f), 2.f)},
                            0.42f, 0.1f, 0.35f);
    s.pad = MakeInstrument({Ratio(Bright(MakeTone(Waveform::Saw, {0.45f, 0.8f, 0.8f, 0.7f}, 0.5f), 900.f, 500.f), 1.f, -7.f),
                            Ratio(Bright(MakeTone(Waveform::Saw, {0.45f, 0.8f, 0.8f, 0.7f}, 0.5f), 900.f, 500.f), 1.f, 7.f)},
                           0.11f, -0.2f, 0.4f);
    s.bass = MakeInstrument({MakeTone(Waveform::Sine, {0.008f, 0.35f, 0.6f, 0.08f}),
                             MakeTone(Waveform::Triangle, {0.008f, 0.25f, 0.3f, 0.08f}, 0.35f, 900.f)},
                            0.5f);
    s.arp = MakeInstrument({MakeTone(Waveform::Sine, {0.002f, 0.7f, 0.f, 0.2f}),
                            Ratio(MakeTone(Waveform::Sine, {0.001f, 0.25f, 0.f, 0.1f}, 0.3f), 2.f)},
                           0.16f, 0.35f, 0.5f);
    s.bell = MakeInstrument({MakeTone(Waveform::Sine, {0.002f, 1.2f, 0.f, 0.4f}),
                             Ratio(MakeTone(Waveform::Sine, {0.001f, 0.5f, 0.f, 0.2f}, 0.25f), 3.01f)},
                            0.3f, -0.15f, 0.5f);
    s.kick = Kick(0.55f);
    s.snare = Snare(0.18f, 210.f, 0.3f);
    s.hat = Hat(0.14f, 0.05f, 0.25f);
    // Patterns have one character per sixteenth: a shorter one leaves the bar's end silent, and
    // characters after the sixteenth are ignored.
    s.kickPattern = "x.......x.o.....";
    s.snarePattern = "....x.......x...";
    s.hatPattern = "..o...o...o...o.";
    s.fillPattern = "....x.......x.oo";
    s.bassStyle = MusicStyle::Bass::RootFifth;
    s.arpSteps = 8;
    // With tonic 65 this range gives degrees 0 to 9, so the highest melody note is 81, below
    // leadHigh.
    s.leadLow = 65;
    s.leadHigh = 82;
    // 0.45 is three quarters of a beat at 100 a minute (0.6 s a beat); a new tempo needs a new
    // value.
    s.echoes = {Echo{0.45f, 0.15f, 0.35f, 2500.f, 0.35f}, Room(0.12f)};
    return s;
}

// Six sections make 96 beats, 45 seconds at 128 a minute. The C section is the break: the bells
// take the tune while kick and arpeggio rest.
MusicStyle Main1() {
    MusicStyle s;
    s.name = "Main1";
    s.bpm = 128;
    s.tonic = 60;  // C
    s.progressionA = {0, 4, 5, 3};
    s.progressionB = {3, 0, 4, 5};
    // Ends on degree 4, G with its seventh, which leads back to the C chord opening the last A
    // section.
    s.progressionC = {5, 3, 0, 4};
    s.form = "AABBCA";
    s.seed = 0x4d61696e31;
    s.lead = MakeInstrument({Vibrato(Pulse(Bright(MakeTone(Waveform::Square, {0.005f, 0.2f, 0.6f, 0.1f}), 2200.f, 1800.f), 0.3f), 5.5f, 10.f, 0.15f)},
                            0.3f, 0.f, 0.3f);
    s.pad = MakeInstrument({Bright(MakeTone(Waveform::Triangle, {0.2f, 0.6f, 0.7f, 0.4f}), 3000.f, 0.f),
                            Ratio(Bright(MakeTone(Waveform::Saw, {0.3f, 0.6f, 0.6f, 0.4f}, 0.3f), 1000.f, 0.f), 1.f, 9.f)},
                           0.1f, 0.f, 0.3f);
    s.bass = MakeInstrument({Bright(MakeTone(Waveform::Saw, {0.003f, 0.15f, 0.5f, 0.05f}, 0.6f), 500.f, 900.f),
                             MakeTone(Waveform::Sine, {0.003f, 0.2f, 0.7f, 0.05f})},
                            0.42f);
    s.arp = MakeInstrument({Bright(MakeTone(Waveform::Saw, {0.002f, 0.16f, 0.f, 0.05f}), 1200.f, 2200.f)}, 0.13f, -0.4f, 0.45f);
    s.bell = MakeInstrument({MakeTone(Waveform::Sine, {0.002f, 0.9f, 0.f, 0.3f}),
                             Ratio(MakeTone(Waveform::Sine, {0.001f, 0.4f, 0.f, 0.2f}, 0.3f), 4.f)},
                            0.3f, 0.2f, 0.5f);
    s.kick = Kick(0.6f);
    s.snare = Snare(0.24f, 190.f, 0.2f);
    s.hat = Hat(0.1f, 0.04f, 0.3f);
    s.kickPattern = "x...x...x...x...";
    s.snarePattern = "....x.......x...";
    s.hatPattern = "..x...x.o.x...xo";
    s.fillPattern = "....x...x.x.xoxx";
    s.bassStyle = MusicStyle::Bass::Octaves;
    s.arpSteps = 16;
    s.leadLow = 67;
    s.leadHigh = 86;
    // The delay is three quarters of a beat, about 0.35 s. The tempo is written again here, so it
    // has to change along with bpm.
    s.echoes = {Echo{60.f / 128.f * 0.75f, 0.f, 0.3f, 3000.f, 0.3f}, Room(0.12f)};
    return s;
}

MusicStyle Main2() {
    MusicStyle s;
    s.name = "Main2";
    s.bpm = 112;
    s.tonic = 67;  // G
    s.progressionA = {0, 3, 1, 4};
    s.progressionB = {5, 1, 4, 0};
    s.form = "AABA";
    s.seed = 0x4d61696e32;
    // Delays off-beat eighths in melody and drums by 0.08 beat, about 43 ms at this tempo; pad,
    // bass and arpeggio stay straight.
    s.swing = true;
    s.lead = MakeInstrument({Vibrato(Bright(MakeTone(Waveform::Triangle, {0.01f, 0.25f, 0.55f, 0.12f}), 3000.f, 1500.f), 6.f, 12.f, 0.2f),
                             Ratio(MakeTone(Waveform::Sine, {0.01f, 0.2f, 0.4f, 0.12f}, 0.4f), 2.f)},
                            0.42f, -0.1f, 0.3f);
    s.pad = MakeInstrument({MakeTone(Waveform::Sine, {0.3f, 0.5f, 0.8f, 0.5f}),
                            Ratio(MakeTone(Waveform::Triangle, {0.3f, 0.5f, 0.6f, 0.5f}, 0.4f, 2500.f), 2.f, 5.f)},
                           0.12f, 0.15f, 0.3f);
    s.bass = MakeInstrument({MakeTone(Waveform::Triangle, {0.005f, 0.3f, 0.4f, 0.06f}, 1.f, 1200.f),
                             MakeTone(Waveform::Sine, {0.005f, 0.3f, 0.6f, 0.06f}, 0.8f)},
                            0.5f);
    // A marimba: a quick wooden knock four times up over a short sine body.
    s.arp = MakeInstrument({MakeTone(Waveform::Sine, {0.001f, 0.4f, 0.f, 0.1f}),
                            Ratio(MakeTone(Waveform::Sine, {0.001f, 0.06f, 0.f, 0.03f}, 0.35f), 4.f)},
                           0.22f, 0.35f, 0.35f);
    // A copy taken here, so the arpeggio has to be complete first and later changes to it do not
    // reach the bells.
    s.bell = s.arp;
    s.kick = Kick(0.55f);
    s.snare = Snare(0.22f, 230.f, 0.25f);
    s.hat = Hat(0.08f, 0.035f, -0.3f);
    s.kickPattern = "x.....x...x.....";
    s.snarePattern = "....x.......x..o";
    s.hatPattern = "x.o.x.o.x.o.x.oo";
    s.fillPattern = "....x...o.x.x.xx";
    s.bassStyle = MusicStyle::Bass::Walking;
    s.arpSteps = 8;
    s.leadLow = 67;
    s.leadHigh = 84;
    s.echoes = {Echo{60.f / 112.f * 0.5f, 0.02f, 0.3f, 2800.f, 0.25f}, Room(0.14f)};
    return s;
}

MusicStyle Main3() {
    MusicStyle s;
    s.name = "Main3";
    s.bpm = 140;
    s.tonic = 62;  // D
    // The first chord is degree 5, B minor, while the tonic stays D; the scale is still D major.
    s.progressionA = {5, 3, 0, 4};
    s.progressionB = {3, 4, 2, 5};
    s.progressionC = {1, 4, 0, 5};
    s.form = "AABBCA";
    s.seed = 0x4d61696e33;
    // The two saw layers differ in their opposite offsets and in Vibrato, which the first alone
    // gets.
    s.lead = MakeInstrument({Vibrato(Ratio(Bright(MakeTone(Waveform::Saw, {0.008f, 0.25f, 0.6f, 0.1f}, 0.6f), 1800.f, 1800.f), 1.f, -6.f), 5.f, 8.f, 0.2f),
                             Ratio(Bright(MakeTone(Waveform::Saw, {0.008f, 0.25f, 0.6f, 0.1f}, 0.6f), 1800.f, 1800.f), 1.f, 6.f)},
                            0.3f, 0.1f, 0.3f);
    s.pad = MakeInstrument({Pulse(Bright(MakeTone(Waveform::Square, {0.15f, 0.5f, 0.7f, 0.3f}), 1100.f, 300.f), 0.4f)}, 0.08f, -0.25f, 0.3f);
    s.bass = MakeInstrument({Pulse(Bright(MakeTone(Waveform::Square, {0.003f, 0.12f, 0.5f, 0.04f}, 0.5f), 450.f, 700.f), 0.5f),
                             MakeTone(Waveform::Sine, {0.003f, 0.2f, 0.7f, 0.04f})},
                            0.45f);
    s.arp = MakeInstrument({Pulse(Bright(MakeTone(Waveform::Square, {0.001f, 0.12f, 0.f, 0.04f}), 1500.f, 2000.f), 0.25f)}, 0.1f, 0.4f, 0.4f);
    s.bell = MakeInstrument({MakeTone(Waveform::Sine, {0.002f, 0.8f, 0.f, 0.3f}),
                             Ratio(MakeTone(Waveform::Sine, {0.001f, 0.3f, 0.f, 0.2f}, 0.3f), 3.f)},
                            0.32f, 0.f, 0.5f);
    s.kick = Kick(0.62f);
    s.snare = Snare(0.26f, 200.f, 0.2f);
    s.hat = Hat(0.1f, 0.03f, -0.25f);
    s.kickPattern = "x..x..x...x..x..";
    s.snarePattern = "....x.......x...";
    s.hatPattern = "o.x.o.x.o.x.o.xo";
    s.fillPattern = "....x..x.x.xx.xx";
    s.bassStyle = MusicStyle::Bass::Syncopated;
    s.arpSteps = 16;
    s.leadLow = 69;
    s.leadHigh = 88;
    s.echoes = {Echo{60.f / 140.f * 0.75f, 0.f, 0.3f, 3200.f, 0.25f}, Room(0.1f)};
    return s;
}

}  // namespace

// The order matters: Music takes entry Type - 1, so Home, value 1, is entry 0. The list is built
// once and the reference stays good for the run.
const std::vector<std::string>& MusicTrackNames() {
    static const std::vector<std::string> names = {"Home", "Main1", "Main2", "Main3"};
    return names;
}

// Names match exactly, case included. A new track needs a branch here, an entry in MusicTrackNames
// and, to be played by Music, a Type value in the matching position.
MusicStyle MusicTrackStyle(const std::string& name) {
    if (name == "Home") return Home();
    if (name == "Main1") return Main1();
    if (name == "Main2") return Main2();
    if (name == "Main3") return Main3();
    throw std::invalid_argument("no music track named '" + name + "'; the tracks are Home, Main1, Main2, Main3");
}
