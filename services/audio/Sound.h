#pragma once
// Sound effects and button clicks, on the persistent service object; reach it through `instance`.
// Honours the "sound_enabled" preference (on unless stored otherwise): while sound is off the
// effects still "play", on muted sources, so callers never check the setting themselves.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class Sound : public engine::Component {
public:
    enum class Button { Default = 0 };
    static constexpr int BUTTON_COUNT = 1;

    enum class Others {
        Shoot = 0,
        Hit = 1,
        Explosion = 2,
        Match = 3,
        FireBall = 4,
        MoveBack = 5,
        Pause = 6,
        Win = 7,
        Fail = 8,
        ChangeColor = 9,
        Ganchet = 10,
        Trungboss = 11,
        Trungcannon = 12,
        cannonxuathien = 13,
        trungboss2 = 14,
        boss2xuathien = 15,
        trungbossbienhinh = 16,
        bossbienhinhban = 17,
        chapbanh = 18,
        bosstrum = 19,
        c1 = 20,
        c2 = 21,
        c3 = 22,
        c4 = 23,
        c5 = 24,
        booter = 25,
        bossdie = 26,
        banhra = 27,
        trungcannon = 28,
        timer = 29,
        Bomtime = 30,
        /// The warning beat while a chain's front nears its hole.
        Danger = 31,
    };
    static constexpr int OTHERS_COUNT = 32;

    static engine::Ref<Sound> instance;

    /// Effects and clicks; muted while sound is off.
    engine::AudioSource audioSource;
    /// A second source for longer effects.
    engine::AudioSource loopAudioSource;
    /// Indexed by Button and by Others. Entries left empty are taken from the game's SoundBank
    /// when first played.
    std::vector<engine::ClipPtr> buttonClips;
    std::vector<engine::ClipPtr> otherClips;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static bool IsEnabled();
    static bool IsMuted() { return !IsEnabled(); }
    /// Stores the setting, then mutes or unmutes.
    void SetEnabled(bool enabled);
    /// Mutes or unmutes from the stored setting.
    void UpdateSetting();

    /// The click, once, at the source's volume.
    void PlayButton(Button type);
    /// Sets the source's volume to `volume`, then plays the effect once (callers use 0.5).
    void Play(Others type, float volume);
    /// Plays `clip` once, if there is one.
    void Play(const engine::ClipPtr& clip);
    /// Starts `source` when sound is on.
    void Play(engine::AudioSource& source);

    /// The name of an effect ("Shoot", ..., "Bomtime"), also its clip's name.
    static const std::string& Name(Others type);

private:
    engine::ClipPtr ClipFor(std::vector<engine::ClipPtr>& clips, std::size_t index, const std::string& name);
    void ApplyMute(bool muted);
};
