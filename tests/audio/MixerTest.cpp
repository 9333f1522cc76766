#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullMixer.h"
#include "engine/audio/SdlMixer.h"
#include "engine/audio/StreamPlayer.h"
#include "engine/audio/WavFile.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::ClipPtr;
using engine::NullMixer;
using Kind = NullMixer::Event::Kind;

namespace {

ClipPtr Clip(const std::string& name, double seconds, int channels = 1) {
    std::size_t frames = static_cast<std::size_t>(seconds * AudioClip::SAMPLE_RATE);
    std::vector<int16_t> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i * 97) % 2000 - 1000);
    return std::make_shared<const AudioClip>(name, channels, std::move(samples));
}

// Installs a NullMixer on a hand-driven clock for one test and puts a fresh default one back after.
class NullMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto m = std::make_unique<NullMixer>([this] { return now; });
        mixer = m.get();
        engine::SetAudio(std::move(m));
    }
    void TearDown() override { engine::SetAudio(nullptr); }

    double now = 0;
    NullMixer* mixer = nullptr;
};

}  // namespace

TEST_F(NullMixerTest, RecordsPlaysAndStopsWithNameVolumeAndTime) {
    AudioSource music, fx;
    music.SetClip(Clip("tune", 2.0));
    music.SetLoop(true);
    music.SetVolume(0.8f);
    music.Play();
    now = 0.5;
    fx.SetVolume(0.5f);
    fx.PlayOneShot(Clip("pop", 0.1), 0.5f);
    now = 5.0;  // the loop outlives its clip length; the one-shot ended long ago
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(mixer->Playing(), std::vector<std::string>{"tune"});
    music.Stop();
    fx.Stop();  // nothing of fx is still playing, so no stop is logged

    const auto& ev = mixer->events();
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].kind, Kind::Play);
    EXPECT_EQ(ev[0].clip, "tune");
    EXPECT_FLOAT_EQ(ev[0].volume, 0.8f);
    EXPECT_TRUE(ev[0].loop);
    EXPECT_EQ(ev[1].clip, "pop");
    EXPECT_FLOAT_EQ(ev[1].volume, 0.25f);
    EXPECT_DOUBLE_EQ(ev[1].time, 0.5);
    EXPECT_FALSE(ev[1].loop);
    EXPECT_EQ(ev[2].kind, Kind::Stop);
    EXPECT_EQ(ev[2].clip, "tune");
    EXPECT_DOUBLE_EQ(ev[2].time, 5.0);
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(NullMixerTest, OneShotPlaysForItsLengthInGameTime) {
    AudioSource src;
    src.SetClip(Clip("blip", 0.25));
    src.Play();
    now = 0.24;
    EXPECT_TRUE(src.isPlaying());
    now = 0.26;
    EXPECT_FALSE(src.isPlaying());
}

TEST_F(NullMixerTest, MuteAndVolumeReachSoundsAlreadyPlaying) {
    AudioSource src;
    src.SetClip(Clip("loop", 1.0));
    src.SetLoop(true);
    src.Play();
    src.PlayOneShot(Clip("shot", 1.0), 0.5f);
    auto voices = [&] {
        std::vector<float> v;
        for (const auto& e : mixer->events()) v.push_back(e.volume);
        return v;
    };
    ASSERT_EQ(voices(), (std::vector<float>{1.f, 0.5f}));

    src.SetMute(true);
    src.PlayOneShot(Clip("muted shot", 1.0));  // a muted source still "plays", silently
    EXPECT_FLOAT_EQ(mixer->events().back().volume, 0.f);
    src.Stop();
    for (const auto& e : mixer->events())
        if (e.kind == Kind::Stop) {
            EXPECT_FLOAT_EQ(e.volume, 0.f) << e.clip << " was not silenced by mute";
        }

    mixer->ClearEvents();
    src.SetMute(false);
    src.SetVolume(3.f);  // clamped
    EXPECT_FLOAT_EQ(src.volume(), 1.f);
    src.Play();
    EXPECT_FLOAT_EQ(mixer->events().back().volume, 1.f);
}

TEST_F(NullMixerTest, PlayRestartsTheClipAndStopEndsOneShotsToo) {
    AudioSource src;
    src.Play();  // no clip: nothing
    EXPECT_TRUE(mixer->events().empty());
    src.SetClip(Clip("a", 1.0));
    src.Play();
    src.PlayOneShot(Clip("b", 1.0));
    src.Play();  // restarts "a" from the top; "b" keeps playing
    EXPECT_EQ(mixer->Playing(), (std::vector<std::string>{"b", "a"}));
    src.Stop();
    EXPECT_TRUE(mixer->Playing().empty());
    src.PlayOneShot(nullptr);
    EXPECT_TRUE(mixer->Playing().empty());
}

TEST_F(NullMixerTest, ReplacingTheMixerLeavesNoStaleVoice) {
    AudioSource src;
    src.SetClip(Clip("a", 1.0));
    src.SetLoop(true);
    src.Play();
    engine::SetAudio(std::make_unique<NullMixer>([] { return 0.0; }));
    auto& fresh = static_cast<NullMixer&>(engine::Audio());
    AudioSource other;
    other.SetClip(Clip("b", 1.0));
    other.SetLoop(true);
    other.Play();
    EXPECT_FALSE(src.isPlaying());  // its voice id belongs to the old mixer
    src.Stop();                     // must not stop "b"
    EXPECT_TRUE(other.isPlaying());
    EXPECT_EQ(fresh.Playing(), std::vector<std::string>{"b"});
}

TEST(AudioClipTest, RejectsBadShapesAndSaturatesFloats) {
    EXPECT_THROW(AudioClip("x", 3, {}), std::invalid_argument);
    EXPECT_THROW(AudioClip("x", 2, {1, 2, 3}), std::invalid_argument);
    ClipPtr c = AudioClip::FromFloat("f", 1, {0.f, 1.f, -1.f, 1.5f, -7.f, 0.5f});
    EXPECT_EQ(c->samples(), (std::vector<int16_t>{0, 32767, -32767, 32767, -32767, 16384}));
}

// The conversion every clip and stream goes through rounds as std::lround of the saturated
// sample: halves away from zero on both sides, NaN as the floor.
TEST(AudioClipTest, ToPcmRoundsAsLround) {
    std::vector<float> cases{std::nanf(""), -2.f, 2.f, 0.5f / 32767.f, -0.5f / 32767.f, 1.5f / 32767.f, -1.5f / 32767.f,
                             std::nextafter(0.5f / 32767.f, 0.f), -0.5f, 0.5f};
    for (int i = -40000; i <= 40000; i += 7) cases.push_back(static_cast<float>(i) / 32767.f + 0.5f / 32767.f);
    for (float s : cases) {
        const float clamped = !(s > -1.f) ? -1.f : std::min(s, 1.f);
        EXPECT_EQ(AudioClip::ToPcm(s), static_cast<int16_t>(std::lround(clamped * 32767.f))) << s;
    }
}

TEST(WavFileTest, SdlReadsBackWhatWasWritten) {
    ClipPtr clip = Clip("stereo", 0.01, 2);
    std::vector<uint8_t> wav = engine::EncodeWav(*clip);
    SDL_AudioSpec got;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &got, &buf, &len), nullptr)
        << SDL_GetError();
    EXPECT_EQ(got.freq, AudioClip::SAMPLE_RATE);
    EXPECT_EQ(got.channels, 2);
    EXPECT_EQ(got.format, AUDIO_S16LSB);
    ASSERT_EQ(len, clip->samples().size() * 2);
    EXPECT_EQ(std::memcmp(buf, clip->samples().data(), len), 0);  // the test host is little-endian
    SDL_FreeWAV(buf);
}

// Runs on SDL's dummy driver (the test environment sets SDL_AUDIODRIVER=dummy).
TEST(SdlMixerTest, PlaysLoopsAndStopsVoicesByTheirOwnIds) {
    engine::SdlMixer mixer;
    ASSERT_TRUE(mixer.isOpen());
    engine::VoiceId loop, shot;
    {
        ClipPtr tune = Clip("tune", 0.05, 2), pop = Clip("pop", 0.05);  // the mixer keeps them alive
        loop = mixer.Play(tune, 0.5f, true);
        shot = mixer.Play(pop, 1.f, false);
    }
    ASSERT_NE(loop, engine::NO_VOICE);
    ASSERT_NE(shot, engine::NO_VOICE);
    EXPECT_NE(loop, shot);
    SDL_Delay(200);  // well past both clips' length
    EXPECT_TRUE(mixer.IsPlaying(loop));
    mixer.Stop(loop);
    EXPECT_FALSE(mixer.IsPlaying(loop));
    EXPECT_EQ(mixer.Play(nullptr, 1.f, false), engine::NO_VOICE);
    std::vector<engine::VoiceId> many;  // more sounds than channels: the mixer grows
    for (int i = 0; i < 40; ++i) many.push_back(mixer.Play(Clip("n", 1.0), 1.f, false));
    for (engine::VoiceId v : many) EXPECT_TRUE(mixer.IsPlaying(v));
    mixer.StopAll();
    for (engine::VoiceId v : many) EXPECT_FALSE(mixer.IsPlaying(v));
}

namespace {
// A mono stream counting up from 1, one value a frame.
class Counting final : public engine::SampleStream {
public:
    int channels() const override { return 1; }
    std::size_t Read(int16_t* out, std::size_t frames) override {
        for (std::size_t i = 0; i < frames; ++i) out[i] = static_cast<int16_t>(++next_ % 30000);
        return frames;
    }

private:
    int next_ = 0;
};

ClipPtr CountingClip(std::size_t frames) {
    return std::make_shared<const AudioClip>("count", 1, frames, [] { return std::make_unique<Counting>(); });
}
}  // namespace

TEST(StreamPlayerTest, HandsOverEveryFrameInOrderAndEndsAOneShotAfterItsLength) {
    engine::StreamPlayer player(CountingClip(10000), false, 4096);
    std::vector<int16_t> got;
    int16_t buf[2 * 700];
    for (int spins = 0; !player.finished() && spins < 5000; ++spins) {
        const std::size_t n = player.Take(buf, 700);
        for (std::size_t f = 0; f < 700; ++f) {
            EXPECT_EQ(buf[2 * f], buf[2 * f + 1]);  // mono widened to both channels
            if (f < n) got.push_back(buf[2 * f]);
            else EXPECT_EQ(buf[2 * f], 0);  // an empty ring sounds as silence
        }
        if (n == 0) SDL_Delay(1);
    }
    ASSERT_TRUE(player.finished());
    ASSERT_EQ(got.size(), 10000u);
    for (std::size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], static_cast<int16_t>(i + 1));
}

TEST(SdlMixerTest, PlaysAStreamedLoopUntilStopped) {
    engine::SdlMixer mixer;
    ASSERT_TRUE(mixer.isOpen());
    engine::VoiceId v = mixer.Play(CountingClip(2000), 0.5f, true);
    ASSERT_NE(v, engine::NO_VOICE);
    SDL_Delay(150);  // three times the clip's length
    EXPECT_TRUE(mixer.IsPlaying(v));
    mixer.Stop(v);
    EXPECT_FALSE(mixer.IsPlaying(v));
}

namespace {
// A stream whose first read does not return until it is let go (a track measuring itself).
class Held final : public engine::SampleStream {
public:
    explicit Held(std::shared_ptr<std::atomic<bool>> go) : go_(std::move(go)) {}
    int channels() const override { return 2; }
    std::size_t Read(int16_t* out, std::size_t frames) override {
        for (int i = 0; i < 5000 && !*go_; ++i) SDL_Delay(1);
        std::fill(out, out + frames * 2, int16_t{0});
        return frames;
    }

private:
    std::shared_ptr<std::atomic<bool>> go_;
};
}  // namespace

TEST(StreamPlayerTest, StoppingNeverWaitsForTheWorker) {
    auto go = std::make_shared<std::atomic<bool>>(false);
    auto clip = std::make_shared<const AudioClip>("held", 2, 1000, [go] { return std::make_unique<Held>(go); });
    const Uint64 start = SDL_GetTicks64();
    { engine::StreamPlayer player(clip, true); }  // the worker is inside its first read
    const Uint64 stopped = SDL_GetTicks64() - start;
    *go = true;  // only now may the read return
    EXPECT_LT(stopped, 2500u) << "the player waited for its worker's read";
}
