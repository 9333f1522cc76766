/*
 * Checks the synthesiser from the bottom up: oscillators and envelopes sample by sample, then
 * whole songs rendered to clips, then loop streams against those clips. Most songs come from one
 * helper that builds a single note in a two-second piece, and tests add echoes, notes or parts to
 * it. The rendered clip is the reference for streaming: a stream has to repeat it exactly, turn
 * after turn, whatever sizes it is read in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/SynthEnvelope.h"
#include "engine/audio/SynthOscillator.h"
#include "engine/audio/SynthSong.h"
#include "engine/audio/SynthStream.h"

using namespace engine::synth;
using engine::AudioClip;
using engine::ClipPtr;

namespace {
// Kept as a float so that seconds times RATE gives samples and hertz divided by RATE gives cycles
// per sample, the step the oscillators take.
constexpr float RATE = AudioClip::SAMPLE_RATE;

Tone Simple(Waveform w, Adsr env) {
    Tone t;
    t.wave = w;
    t.env = env;
    return t;
}

Song OneNote(bool loop, double beat, double length, std::vector<Echo> echoes = {}) {
    Song s;
    s.name = "test";
    // At 60 beats per minute a beat lasts one second, so `beat` and `length` can be read as
    // seconds and the loop lasts 2 s.
    s.bpm = 60;
    s.loop = loop;
    s.beats = 2;
    s.channels = 2;
    s.echoes = std::move(echoes);
    Instrument ins;
    ins.tones = {Simple(Waveform::Triangle, {0.01f, 0.2f, 0.6f, 0.4f})};
    ins.echoSend = 0.5f;
    s.parts = {Part{ins, {Note{beat, length, 69.f, 1.f}}}};
    return s;
}

// Takes interleaved stereo, with the left sample first in each frame; a mono clip would be read at
// the wrong places.
float Left(const AudioClip& c, std::size_t frame) { return c.samples()[frame * 2] / 32767.f; }

// The largest step between neighbouring samples around `frame` (wrapping), for judging a seam.
float LocalSlope(const AudioClip& c, std::size_t frame, std::size_t radius) {
    const std::size_t n = c.frames();
    float most = 0.f;
    for (std::size_t k = 1; k <= radius; ++k) {
        // Adding n before subtracting k keeps the unsigned index from going below zero. With n =
        // 100 and frame 0, k = 1 compares 1 with 0 and 99 with 98. The step from 99 to 0 is left
        // out, so a seam is not judged against itself.
        std::size_t a = (frame + k) % n, b = (frame + n - k) % n;
        most = std::max({most, std::fabs(Left(c, a) - Left(c, (a + n - 1) % n)), std::fabs(Left(c, b) - Left(c, (b + n - 1) % n))});
    }
    return most;
}
}  // namespace

TEST(SynthOscillatorTest, EveryWaveformHasItsPitchAndStaysInRange) {
    for (Waveform w : {Waveform::Sine, Waveform::Triangle, Waveform::Saw, Waveform::Square}) {
        Oscillator osc(w, 1);
        int risingCrossings = 0;
        float prev = osc.Next(440.f / RATE), peak = std::fabs(prev);
        for (int i = 1; i < AudioClip::SAMPLE_RATE; ++i) {
            float s = osc.Next(440.f / RATE);
            // Counting sign changes in one direction gives one per cycle, so a second of sound at
            // 440 Hz gives 440, or one off depending on where the wave starts.
            if (prev < 0.f && s >= 0.f) ++risingCrossings;
            peak = std::max(peak, std::fabs(s));
            prev = s;
        }
        EXPECT_NEAR(risingCrossings, 440, 1) << "waveform " << static_cast<int>(w);
        EXPECT_LE(peak, 1.1f) << "waveform " << static_cast<int>(w);
        EXPECT_GE(peak, 0.9f) << "waveform " << static_cast<int>(w);
    }
    // Two noise oscillators built alike must give the same values, or a song would not render the
    // same twice.
    Oscillator a(Waveform::Noise, 7), b(Waveform::Noise, 7);
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        float s = a.Next(0.01f);
        ASSERT_EQ(s, b.Next(0.01f));
        ASSERT_TRUE(s >= -1.f && s < 1.f);
        sum += s;
    }
    EXPECT_NEAR(sum / 10000, 0.0, 0.03);
}

TEST(SynthEnvelopeTest, FollowsAttackDecaySustainRelease) {
    Envelope env({0.01f, 0.1f, 0.5f, 0.2f}, RATE);
    const int attack = static_cast<int>(0.01f * RATE);
    float level = 0.f;
    // Stops two samples short of the peak, so the level must be close to 1 but still below it.
    for (int i = 0; i < attack - 2; ++i) level = env.Next();
    EXPECT_LT(level, 1.f);
    EXPECT_GT(level, 0.9f);
    // The four extra samples cover the two left over from the attack and a small margin, so the
    // decay has surely ended.
    for (int i = 0; i < static_cast<int>(0.1f * RATE) + 4; ++i) level = env.Next();
    EXPECT_NEAR(level, 0.5f, 0.001f);
    env.Release();
    for (int i = 0; i < static_cast<int>(0.2f * RATE); ++i) level = env.Next();
    // After the whole release time about a thousandth of the starting level may remain: 0.5 *
    // 0.0011 = 0.00055.
    EXPECT_LT(level, 0.5f * 0.0011f);
    // Let go during the attack, the fall starts from where the level was, not from the peak.
    Envelope early({0.1f, 0.1f, 1.f, 0.1f}, RATE);
    // 100 samples are a small part of the 0.1 s attack, so the level is still low. A release that
    // began at the peak would give a value near 1.
    for (int i = 0; i < 100; ++i) early.Next();
    early.Release();
    EXPECT_LT(early.Next(), 0.03f);
}

TEST(SynthSongTest, LoopCarriesNotesAndEchoesAcrossItsSeam) {
    // A note held over the loop point and an echo that rings past it.
    ClipPtr clip = Render(OneNote(true, 1.5, 1.0, {Echo{0.3f, 0.05f, 0.5f, 3000.f, 0.5f}}));
    // A loop is exactly as long as its beats, with no tail added: sound past the end has to be
    // mixed into the start.
    ASSERT_EQ(clip->frames(), static_cast<std::size_t>(2 * RATE));
    // Two places are added up because the wave may happen to cross zero at one of them.
    EXPECT_GT(std::fabs(Left(*clip, 10)) + std::fabs(Left(*clip, 200)), 0.01f) << "the held note was cut at the loop end";
    const std::size_t n = clip->frames();
    float seam = std::fabs(Left(*clip, 0) - Left(*clip, n - 1));
    // The jump from the last sample to the first may be at most 1.5 times the steepest step
    // nearby; the small constant allows for rounding when the sound is almost flat.
    EXPECT_LE(seam, 1.5f * LocalSlope(*clip, 0, 200) + 1e-4f);
    // A short note at the top, silent by 0.5 s: its third repeat (2.7 s) must come back at 0.7 s.
    ClipPtr early = Render(OneNote(true, 0.0, 0.1, {Echo{0.9f, 0.f, 0.5f, 3000.f, 0.5f}}));
    double wrapped = 0;
    // The window closes before the first repeat at 0.9 s, and the note itself is over, so what
    // sounds here has come round the loop end.
    for (std::size_t f = static_cast<std::size_t>(0.6 * RATE); f < static_cast<std::size_t>(0.85 * RATE); ++f)
        wrapped += std::fabs(Left(*early, f));
    EXPECT_GT(wrapped, 20.0) << "echo repeats that pass the loop end must wrap to its start";
}

TEST(SynthSongTest, OneShotEndsAfterItsTailWithoutAClick) {
    ClipPtr clip = Render(OneNote(false, 0.0, 0.3, {Echo{0.1f, 0.f, 0.3f, 3000.f, 0.3f}}));
    EXPECT_GT(clip->length(), 0.3 + 0.1);  // the release and the echo ring on after the note
    EXPECT_LT(clip->length(), 2.0);        // ... and trailing silence is trimmed
    EXPECT_EQ(clip->samples().back(), 0);
}

TEST(SynthSongTest, LevelledWithoutClippingAndTheSameEveryTime) {
    Song loud = OneNote(false, 0.0, 0.5);
    // Appending an element of the same vector is allowed even when it reallocates. The gain is
    // raised afterwards, so it applies to the first of the 13 parts alone.
    for (int i = 0; i < 12; ++i) loud.parts.push_back(loud.parts[0]);  // far beyond full scale before levelling
    loud.parts[0].instrument.gain = 9.f;
    ClipPtr a = Render(loud), b = Render(loud);
    EXPECT_EQ(a->samples(), b->samples());
    int16_t peak = 0;
    for (int16_t s : a->samples()) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
    EXPECT_LE(peak, static_cast<int16_t>(32767 * loud.peakLimit + 1));
    // Guards the other side: levelling must not leave the song quieter than half of full scale.
    EXPECT_GT(peak, 32767 / 2);
}

TEST(SynthSongTest, RejectsScoresThatCannotRender) {
    Song noLength = OneNote(true, 0, 1);
    noLength.beats = 0;
    EXPECT_THROW(Render(noLength), std::invalid_argument);
    Song surround = OneNote(false, 0, 1);
    surround.channels = 6;
    EXPECT_THROW(Render(surround), std::invalid_argument);
    Song empty;
    empty.name = "empty";
    // A song without parts is no error; it gives a clip of no frames.
    EXPECT_EQ(Render(empty)->frames(), 0u);
}

namespace {
// Reads `turns` turns of a loop stream in uneven pieces.
std::vector<int16_t> Stream(const Song& song, double turns, std::size_t piece) {
    auto score = std::make_shared<const LoopScore>(song);
    LoopStream stream(score);
    const std::size_t total = static_cast<std::size_t>(turns * static_cast<double>(score->frames()));
    std::vector<int16_t> out(total * static_cast<std::size_t>(song.channels));
    for (std::size_t at = 0; at < total; piece = piece * 7 % 5003 + 1) {
        const std::size_t n = std::min(piece, total - at);
        // A non-fatal check, since a fatal one cannot be used in a function that returns a value.
        EXPECT_EQ(stream.Read(out.data() + at * static_cast<std::size_t>(song.channels), n), n);
        at += n;
    }
    return out;
}
}  // namespace

TEST(SynthStreamTest, StreamsTheRenderedLoopBitForBitTurnAfterTurn) {
    const Echo room{0.3f, 0.05f, 0.5f, 3000.f, 0.5f}, slap{0.07f, 0.f, 0.3f, 5000.f, 0.2f};
    struct Case {
        const char* what;
        Song song;
    };
    Song mono = OneNote(true, 0.2, 0.5, {room});
    mono.channels = 1;
    Song busy = OneNote(true, 1.5, 1.0, {room, slap});  // held over the seam, two echoes
    for (int i = 0; i < 6; ++i) busy.parts[0].notes.push_back(Note{0.3 * i, 0.25, 60.f + i, 0.8f});
    busy.parts.push_back(Part{busy.parts[0].instrument, {Note{-0.5, 0.4, 64.f, 1.f}, Note{2.5, 0.3, 67.f, 1.f}}});
    // The part just added shares the instrument settings of the first, so its send is set to 0
    // here to have a dry part beside one that feeds the echoes.
    busy.parts.back().instrument.echoSend = 0.f;
    const Case cases[] = {
        {"dry", OneNote(true, 1.5, 1.0)},
        {"mono with an echo", mono},
        {"notes outside the loop, two echoes, a dry part", busy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ClipPtr clip = Render(c.song);
        const std::vector<int16_t>& whole = clip->samples();
        for (std::size_t piece : {1u, 333u, 4096u}) {
            const std::vector<int16_t> streamed = Stream(c.song, 2.5, piece);
            for (std::size_t i = 0; i < streamed.size(); ++i)
                if (streamed[i] != whole[i % whole.size()]) {
                    ADD_FAILURE() << "sample " << i << " of a stream read " << piece << " frames at a time";
                    // Leaves the sample loop alone, so the other piece sizes and songs are still
                    // tried.
                    break;
                }
        }
    }
    Song once = OneNote(false, 0, 1);
    // The braces matter: with parentheses the statement would declare a variable named `once`
    // instead of building a score from the song.
    EXPECT_THROW(LoopScore{once}, std::invalid_argument);
}
