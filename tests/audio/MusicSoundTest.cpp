/*
 * Drives the Music and Sound components in a headless world and checks what reaches a mixer that
 * only records. A test adds a component to the service object, makes requests, steps the world so
 * that Start and timed fades can run, then reads the mixer's log of plays and stops with their
 * clip names, volumes and times. Enabled flags live in the key-value store, which is replaced
 * before each fixture test so that no setting leaks from one to the next. Clearing the log midway
 * limits later checks to what happened since.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/NullMixer.h"
#include "engine/storage/KeyValueStore.h"
#include "meta/progress/CPlayerPrefs.h"
#include "services/audio/Music.h"
#include "services/audio/Sound.h"
#include "support/HeadlessWorld.h"

using engine::ClipPtr;
using engine::NullMixer;
using Kind = NullMixer::Event::Kind;

namespace {

// Builds a mono clip of constant samples; only its name and length matter here. The length becomes
// a sample count at 44100 a second, so 30 seconds gives 1,323,000 samples.
ClipPtr Tiny(const std::string& name, double seconds = 1.0) {
    return std::make_shared<const engine::AudioClip>(name, 1, std::vector<int16_t>(static_cast<std::size_t>(seconds * 44100), 100));
}

// A headless world with a fresh store and a null mixer on the game clock, and the persistent
// service object carrying Music and Sound with small stand-in clips.
class AudioComponentsTest : public ::testing::Test {
protected:
    // The mixer's ownership moves to the engine, so the raw pointer is taken before the move and
    // is good only until the mixer is replaced in TearDown.
    void SetUp() override {
        engine::SetStore(std::make_unique<engine::MemoryStore>());
        auto m = std::make_unique<NullMixer>();
        mixer = m.get();
        engine::SetAudio(std::move(m));
    }
    // Runs before the fixture's members are destroyed, so the components in the world outlive the
    // recording mixer and the pointer to it must not be used from here on.
    void TearDown() override { engine::SetAudio(nullptr); }

    Music& AddMusic() {
        Music& music = service.AddComponent<Music>();
        // The tests expect Type::Home, Main1 and so on to start the clips of the same name, so the
        // empty first slot and the order are both part of the setup.
        music.musicClips = {nullptr, Tiny("Home", 30), Tiny("Main1", 30), Tiny("Main2", 30), Tiny("Main3", 30)};
        return music;
    }
    Sound& AddSound() {
        Sound& sound = service.AddComponent<Sound>();
        sound.buttonClips = {Tiny("click", 0.05)};
        // Clips go in by rising enum value, each named by Sound::Name, so a log entry tells which
        // effect was asked for.
        for (int i = 0; i < Sound::OTHERS_COUNT; ++i) sound.otherClips.push_back(Tiny(Sound::Name(static_cast<Sound::Others>(i)), 0.3));
        return sound;
    }
    // Names of the clips started since the log was last cleared, oldest first; stops are left out.
    std::vector<std::string> Started() const {
        std::vector<std::string> names;
        for (const auto& e : mixer->events())
            if (e.kind == Kind::Play) names.push_back(e.clip);
        return names;
    }

    HeadlessWorld world;
    // Initialised from world, so it must stay declared after it.
    engine::GameObject& service = world.scene.CreateObject("service");
    NullMixer* mixer = nullptr;
};

}  // namespace

TEST_F(AudioComponentsTest, TrackChangeFadesOutInFiveStepsAndSameTrackIsNotRestarted) {
    Music& music = AddMusic();
    EXPECT_EQ(Music::instance.get(), &music);
    music.Play(Music::Type::Home);
    // One second outlasts the half-second fade that comes before a track starts.
    world.StepSeconds(1.f);
    ASSERT_EQ(Started(), std::vector<std::string>{"Home"});
    EXPECT_EQ(music.currentType, Music::Type::Home);

    music.Play(Music::Type::Home);  // the next scene names the same track
    world.StepSeconds(1.f);
    EXPECT_EQ(Started(), std::vector<std::string>{"Home"});

    mixer->ClearEvents();
    // The start time is taken before the request, so the measured gap includes the whole fade.
    const double from = engine::Time::nowExact();
    music.Play(Music::Type::Main2);
    std::vector<float> fade = {music.audioSource.volume()};  // the first step is taken at once
    // Keeps a volume only when it differs from the last one kept, so the frames spent waiting
    // between two steps add nothing to the list.
    for (int frame = 0; frame < 60; ++frame) {
        world.Step();
        if (music.audioSource.volume() != fade.back()) fade.push_back(music.audioSource.volume());
    }
    // Five drops of 0.2 from full volume, then the jump back to 1 for the new track.
    const std::vector<float> expected = {0.8f, 0.6f, 0.4f, 0.2f, 0.f, 1.f};
    ASSERT_EQ(fade.size(), expected.size());
    for (std::size_t i = 0; i < fade.size(); ++i) EXPECT_NEAR(fade[i], expected[i], 1e-5f) << "step " << i;
    const auto& ev = mixer->events();
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].kind, Kind::Stop);
    EXPECT_EQ(ev[0].clip, "Home");
    EXPECT_EQ(ev[1].clip, "Main2");
    // With steps at 0, 0.1, 0.2, 0.3 and 0.4 s and one more wait after silence, the new track
    // starts at about 0.5 s. The tiny allowance absorbs rounding in the clock, and the upper bound
    // rules out a sixth wait.
    EXPECT_GE(ev[1].time - from, 0.5 - 1e-9);  // five waits of 0.1 s
    EXPECT_LT(ev[1].time - from, 0.6);
    EXPECT_TRUE(ev[1].loop);
    EXPECT_EQ(music.currentType, Music::Type::Main2);
    EXPECT_TRUE(music.audioSource.isPlaying());
}

TEST_F(AudioComponentsTest, MusicToggleStopsAtOnceAndRestartsTheLastTrackOfAScenePlayedWithMusicOn) {
    EXPECT_TRUE(Music::IsEnabled());  // nothing stored: on
    Music& music = AddMusic();
    music.Play(Music::Type::Home);
    world.StepSeconds(1.f);

    mixer->ClearEvents();
    music.SetEnabled(false, true);
    EXPECT_FALSE(Music::IsEnabled());
    EXPECT_TRUE(Music::IsMuted());
    // No world step since the switch, so the stop must come from the call itself and not from a
    // fade.
    ASSERT_EQ(mixer->events().size(), 1u);
    EXPECT_EQ(mixer->events()[0].kind, Kind::Stop);

    music.Play(Music::Type::Main1);  // a scene with another track, music off
    world.StepSeconds(1.f);
    // A request made while music is off leaves currentType alone, which is why Home and not Main1
    // comes back below.
    EXPECT_EQ(music.currentType, Music::Type::Home);
    EXPECT_TRUE(Started().empty());

    music.SetEnabled(true, true);
    world.StepSeconds(1.f);
    EXPECT_EQ(Started(), std::vector<std::string>{"Home"});  // from the beginning, a fresh start
    // The fallback is false, so this passes only if the switch really stored true.
    EXPECT_TRUE(CPlayerPrefs::GetBool("music_enabled", false));
}

TEST_F(AudioComponentsTest, RequestsDuringAFadeEndOnTheLatestTrackOnly) {
    Music& music = AddMusic();
    music.Play(Music::Type::Main1);
    // Stops partway through the half-second fade, before Main1 has started.
    world.StepSeconds(0.2f);
    music.Play(Music::Type::Main3);
    world.StepSeconds(1.f);
    EXPECT_EQ(Started(), std::vector<std::string>{"Main3"});
    // The interrupted fade must not leave the source at a lowered volume.
    EXPECT_FLOAT_EQ(music.audioSource.volume(), 1.f);
}

TEST_F(AudioComponentsTest, EffectsPlayOnceAtTheirVolumeAndFallSilentWithSoundOff) {
    Sound& sound = AddSound();
    EXPECT_EQ(Sound::instance.get(), &sound);
    world.Step();
    sound.Play(Sound::Others::Explosion, 0.5f);
    sound.PlayButton(Sound::Button::Default);
    ASSERT_EQ(mixer->events().size(), 2u);
    EXPECT_EQ(mixer->events()[0].clip, "Explosion");
    EXPECT_FLOAT_EQ(mixer->events()[0].volume, 0.5f);
    EXPECT_FALSE(mixer->events()[0].loop);
    EXPECT_EQ(mixer->events()[1].clip, "click");

    mixer->ClearEvents();
    sound.SetEnabled(false);
    EXPECT_FALSE(Sound::IsEnabled());
    sound.Play(Sound::Others::Bomtime, 0.5f);
    sound.PlayButton(Sound::Button::Default);
    sound.loopAudioSource.SetClip(Tiny("engine hum"));
    sound.Play(sound.loopAudioSource);  // not started while sound is off
    // One-shots are still logged while sound is off, but at volume 0 as checked next; the looping
    // source is missing because its start is refused outright.
    ASSERT_EQ(Started(), (std::vector<std::string>{"Bomtime", "click"}));
    for (const auto& e : mixer->events()) EXPECT_FLOAT_EQ(e.volume, 0.f) << e.clip;

    sound.SetEnabled(true);
    sound.Play(sound.loopAudioSource);
    sound.Play(Tiny("one-off"));
    sound.Play(ClipPtr{});
    // The log was not cleared after switching sound back on, so the two silent plays still lead
    // the list. The null clip adds no entry.
    EXPECT_EQ(Started(), (std::vector<std::string>{"Bomtime", "click", "engine hum", "one-off"}));
    EXPECT_GT(mixer->events().back().volume, 0.f);
}

TEST_F(AudioComponentsTest, StoredSoundOffMutesFromTheFirstFrame) {
    // Stored before the component exists, so that Start finds it.
    CPlayerPrefs::SetBool("sound_enabled", false);
    Sound& sound = AddSound();
    world.Step();  // Start
    EXPECT_TRUE(sound.audioSource.mute());
    sound.Play(Sound::Others::Shoot, 0.5f);
    EXPECT_FLOAT_EQ(mixer->events().back().volume, 0.f);
    CPlayerPrefs::SetBool("sound_enabled", true);
    // The flag was written straight to the store, past SetEnabled, so the component has to be told
    // to read it again.
    sound.UpdateSetting();
    EXPECT_FALSE(sound.audioSource.mute());
}

TEST(SoundNamesTest, EveryEffectValueHasItsOwnName) {
    std::set<std::string> seen;
    for (int i = 0; i < Sound::OTHERS_COUNT; ++i) seen.insert(Sound::Name(static_cast<Sound::Others>(i)));
    // The set drops duplicates, so the sizes match only if no two values share a name.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(Sound::OTHERS_COUNT));
    EXPECT_EQ(Sound::Name(Sound::Others::Shoot), "Shoot");
    EXPECT_EQ(Sound::Name(Sound::Others::c1), "c1");
    EXPECT_EQ(Sound::Name(Sound::Others::trungcannon), "trungcannon");  // not to be confused with Trungcannon
    EXPECT_EQ(Sound::Name(Sound::Others::Bomtime), "Bomtime");
}
