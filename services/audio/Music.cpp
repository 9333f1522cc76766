/*
 * Changes tracks through one coroutine at a time: Play ignores requests that need no change,
 * otherwise it stops a running fade and starts PlayNewMusic. currentType moves on when the new
 * track starts, so a request made while music is off leaves the old value for UpdateSetting to
 * resume. Clips are fetched on first use and kept in musicClips.
 */
#include "services/audio/Music.h"

#include "meta/progress/CPlayerPrefs.h"
#include "meta/progress/PersistedKeys.h"
#include "services/audio/MusicTracks.h"
#include "services/audio/SoundBank.h"

engine::Ref<Music> Music::instance;

void Music::Awake() {
    instance = this;
    audioSource.SetLoop(true);
    if (musicClips.empty()) musicClips.resize(TYPE_COUNT);
}

void Music::OnDestroy() { audioSource.Stop(); }

bool Music::IsEnabled() { return CPlayerPrefs::GetBool(PersistedKeys::MUSIC_ENABLED.Key(), true); }

void Music::SetEnabled(bool enabled, bool updateMusic) {
    CPlayerPrefs::SetBool(PersistedKeys::MUSIC_ENABLED.Key(), enabled);
    if (updateMusic) UpdateSetting();
}

void Music::UpdateSetting() {
    if (IsEnabled()) Play(currentType);
    else audioSource.Stop();
}

void Music::Play(Type type) {
    if (type == Type::None) return;
    if (type == currentType && audioSource.isPlaying()) return;
    // A newer request replaces a fade still running, so two changes in quick succession never
    // start the first track only to fade it out again.
    StopAllRoutines();
    StartRoutine(PlayNewMusic(type));
}

engine::Routine Music::PlayNewMusic(Type type) {
    // From full volume this takes five steps, 1 to 0.8 and on to about 0, half a second in all.
    while (audioSource.volume() >= 0.1f) {
        audioSource.SetVolume(audioSource.volume() - 0.2f);
        co_await engine::Wait(0.1f);
    }
    audioSource.Stop();
    if (IsEnabled()) {
        currentType = type;
        audioSource.SetClip(ClipFor(type));
        audioSource.Play();
    }
    audioSource.SetVolume(1.f);
}

engine::ClipPtr Music::ClipFor(Type type) {
    const auto index = static_cast<std::size_t>(type);
    if (musicClips.size() <= index) musicClips.resize(index + 1);
    // None holds slot 0 but has no name in the list, so names sit one lower: Home is 1 and takes
    // name 0.
    if (!musicClips[index] && type != Type::None)
        musicClips[index] = SoundBank::Get().MusicStream(MusicTrackNames()[index - 1]);
    return musicClips[index];
}
