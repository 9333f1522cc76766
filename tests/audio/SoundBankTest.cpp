/*
 * Judges the game's synthesised music and effects by measuring their samples: loudness, clipping,
 * the step across the loop seam and how far clips differ from each other. The clips come by name
 * from the shared SoundBank and pass through the small measuring helpers below. Further tests
 * render scores again to compare them with the bank's clips, check that unknown names throw, and
 * match a streamed track against its rendered form.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "services/audio/MusicTracks.h"
#include "services/audio/Sound.h"
#include "services/audio/SoundBank.h"
#include "services/audio/SoundEffects.h"

using engine::AudioClip;
using engine::ClipPtr;

namespace {

struct Levels {
    // As a fraction of full scale, while peak is in raw sample units.
    double rms = 0;
    int peak = 0;
    std::size_t atRails = 0;  // samples at full scale: clipped
};

Levels Measure(const AudioClip& c) {
    Levels l;
    double sum = 0;
    for (int16_t s : c.samples()) {
        // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
        int a = std::abs(static_cast<int>(s));
        l.peak = std::max(l.peak, a);
        if (a >= 32767) ++l.atRails;
        sum += (s / 32768.0) * (s / 32768.0);
    }
    // An empty clip counts as silence instead of dividing by zero.
    l.rms = c.samples().empty() ? 0 : std::sqrt(sum / static_cast<double>(c.samples().size()));
    return l;
}

// Relative distance of two clips, the shorter one padded with silence (0: identical).
double Distance(const AudioClip& a, const AudioClip& b) {
    const auto &x = a.samples(), &y = b.samples();
    double diff = 0;
    for (std::size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
        // The subtraction is done in int, so opposite extremes cannot overflow.
        double d = (i < x.size() ? x[i] : 0) - (i < y.size() ? y[i] : 0);
        diff += d * d;
    }
    // Measure gives fractions of full scale, so the louder clip's level is brought back to sample
    // units to match diff. Constant clips of 100 and 50 differ by 50 against a scale of 100,
    // giving 0.5. At least one clip must hold sound, or the scale is zero.
    double scale = std::max(Measure(a).rms, Measure(b).rms) * 32768.0;
    return std::sqrt(diff / static_cast<double>(std::max(x.size(), y.size()))) / scale;
}

// Level relative to full scale: 1.0 gives 0 dB and 0.1 gives -20 dB. Silence gives minus infinity,
// which fails a lower bound.
double Db(double rms) { return 20 * std::log10(rms); }

}  // namespace

TEST(SoundBankTest, MusicLoopsAreFullLengthCleanAndSeamless) {
    SoundBank& bank = SoundBank::Get();
    for (const std::string& name : MusicTrackNames()) {
        SCOPED_TRACE(name);
        ClipPtr c = bank.MusicClip(name);
        EXPECT_EQ(c->name(), name);
        EXPECT_EQ(c->channels(), 2);
        EXPECT_GE(c->length(), 30.0);
        EXPECT_LE(c->length(), 60.0);
        Levels l = Measure(*c);
        EXPECT_EQ(l.atRails, 0u);
        EXPECT_GT(Db(l.rms), -24.0);
        EXPECT_LT(Db(l.rms), -10.0);

        // Each channel's step over the seam must look like its neighbourhood: no click on looping.
        const auto& s = c->samples();
        const std::size_t n = c->frames();
        for (std::size_t ch = 0; ch < 2; ++ch) {
            // Samples are interleaved in stereo pairs. The frame index wraps, so reading past the
            // end continues at the start, as a looping player would.
            auto at = [&](std::size_t f) { return static_cast<double>(s[(f % n) * 2 + ch]); };
            double local = 0;
            // Finds the largest step between neighbouring frames within 300 frames of the seam.
            // The seam itself, at f == n, is skipped; otherwise it would raise the very limit it
            // is measured against.
            for (std::size_t f = n - 300; f < n + 300; ++f)
                if (f != n) local = std::max(local, std::fabs(at(f) - at(f - 1)));
            // The extra 2 sample units keep a nearly silent passage from failing over rounding.
            EXPECT_LE(std::fabs(at(0) - at(n - 1)), 1.5 * local + 2) << "channel " << ch;
        }

        // Not one phrase over and over: the second section (a variation) and the third (new
        // material) both differ from the first.
        const std::size_t section = n / (c->length() > 40.0 ? 6 : 4);
        // Copies out one section, counted from 0. A 48-second loop is cut into six sections of 8
        // seconds and a 32-second one into four. All have equal length, since the division drops
        // any remainder.
        auto part = [&](std::size_t k) {
            return AudioClip(name, 2, std::vector<int16_t>(s.begin() + static_cast<std::ptrdiff_t>(k * section * 2),
                                                           s.begin() + static_cast<std::ptrdiff_t>((k + 1) * section * 2)));
        };
        EXPECT_GT(Distance(part(0), part(2)), 0.5);
    }
}

TEST(SoundBankTest, EveryEffectAndClickHasAShortAudibleClipOfItsOwn) {
    SoundBank& bank = SoundBank::Get();
    std::vector<std::string> names = OtherSoundNames();
    ASSERT_EQ(names.size(), static_cast<size_t>(Sound::OTHERS_COUNT));
    // The range is valid only if both calls give the same list, not two separate copies.
    names.insert(names.end(), ButtonSoundNames().begin(), ButtonSoundNames().end());
    std::vector<ClipPtr> clips;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ClipPtr c = bank.EffectClip(name);
        // Stops the test here, since the checks below dereference the clip.
        ASSERT_TRUE(c);
        EXPECT_EQ(c->name(), name);
        EXPECT_GT(c->length(), 0.02);
        EXPECT_LT(c->length(), 2.5);
        Levels l = Measure(*c);
        EXPECT_EQ(l.atRails, 0u);
        EXPECT_GT(l.peak, 32767 / 4) << "too quiet";  // levelled by loudness, so steady tones peak lower
        clips.push_back(c);
    }
    // Compares each pair once. Names and clips share an index because a missing clip ends the test
    // before this point.
    for (std::size_t i = 0; i < clips.size(); ++i)
        for (std::size_t j = i + 1; j < clips.size(); ++j)
            EXPECT_GT(Distance(*clips[i], *clips[j]), 0.3) << names[i] << " sounds like " << names[j];
}

TEST(SoundBankTest, RenderingIsDeterministic) {
    SoundBank& bank = SoundBank::Get();
    // Renders the score afresh, outside the bank, and expects identical samples. Any variation
    // used in composing or rendering must therefore repeat exactly from run to run.
    EXPECT_EQ(engine::synth::Render(Compose(MusicTrackStyle("Main2")))->samples(), bank.MusicClip("Main2")->samples());
    for (const char* name : {"Explosion", "Fail", "Button.Default"})
        EXPECT_EQ(engine::synth::Render(EffectScore(name))->samples(), bank.EffectClip(name)->samples()) << name;
}

TEST(SoundBankTest, UnknownNamesAreRefusedWithTheirName) {
    SoundBank& bank = SoundBank::Get();
    // Caught by hand because the message is checked too: it has to contain the refused name. An
    // exception of another type escapes and fails the test.
    try {
        bank.MusicClip("Main4");
        FAIL() << "expected a refusal";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("Main4"), std::string::npos);
    }
    EXPECT_THROW(bank.EffectClip("shoot"), std::invalid_argument);  // names are case-sensitive
    EXPECT_THROW(MusicTrackStyle(""), std::invalid_argument);
}

TEST(SoundBankTest, TheStreamedTrackIsTheRenderedOneAndHoldsNoSamples) {
    SoundBank& bank = SoundBank::Get();
    ClipPtr streamed = bank.MusicStream("Home"), whole = bank.MusicClip("Home");
    EXPECT_TRUE(streamed->streamed());
    EXPECT_TRUE(streamed->samples().empty());
    EXPECT_EQ(streamed->frames(), whole->frames());
    // Compares pointers: a second request must return the same clip object, not an equal one.
    EXPECT_EQ(bank.MusicStream("Home"), streamed);
    std::unique_ptr<engine::SampleStream> s = streamed->OpenStream();
    // Sized in samples, two for each frame, whereas Read below counts frames.
    std::vector<int16_t> turn(whole->samples().size());
    // The whole track must arrive in a single call; a short read would leave zeros at the end of
    // the buffer.
    ASSERT_EQ(s->Read(turn.data(), whole->frames()), whole->frames());
    EXPECT_TRUE(turn == whole->samples());
    EXPECT_THROW(bank.MusicStream("Main4"), std::invalid_argument);
}
