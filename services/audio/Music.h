#pragma once
// Background music: one looping track per scene, faded out over about half a second before the
// next one starts. Lives on the persistent service object; reach it through `instance`.
// Honours the "music_enabled" preference (on unless stored otherwise).
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class Music : public engine::Component {
public:
    enum class Type { None = 0, Home = 1, Main1 = 2, Main2 = 3, Main3 = 4 };
    static constexpr int TYPE_COUNT = 5;

    static engine::Ref<Music> instance;

    engine::AudioSource audioSource;
    /// One clip per Type, indexed by its value. Entries left empty are taken from the game's
    /// SoundBank when first played.
    std::vector<engine::ClipPtr> musicClips;
    /// The track last started.
    Type currentType = Type::None;

    void Awake() override;
    void OnDestroy() override;

    static bool IsEnabled();
    static bool IsMuted() { return !IsEnabled(); }
    /// Stores the setting; with `updateMusic`, applies it at once (UpdateSetting).
    void SetEnabled(bool enabled, bool updateMusic);
    /// Enabled: plays currentType again (unless it is already playing); disabled: stops.
    void UpdateSetting();
    /// Switches to `type` with a fade; nothing for None or for the track already playing.
    void Play(Type type);
    void Play() { Play(currentType); }
    void Stop() { audioSource.Stop(); }
    /// The track change: fade out in steps of 0.2 every 0.1 s, stop, start `type` if music is
    /// enabled (otherwise currentType stays), volume back to 1.
    engine::Routine PlayNewMusic(Type type);

private:
    engine::ClipPtr ClipFor(Type type);
};
