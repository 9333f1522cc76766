/*
 * Plays effects and clicks through `audioSource`, muted or not according to a stored preference.
 * Awake publishes the object in `instance` and sizes the clip tables; Start then applies the
 * stored setting. A play by enum value turns it into an index and a name, and ClipFor fills an
 * empty slot from SoundBank under that name, so later plays reuse the clip.
 */
#include "services/audio/Sound.h"

#include "meta/progress/CPlayerPrefs.h"
#include "meta/progress/PersistedKeys.h"
#include "services/audio/SoundBank.h"
#include "services/audio/SoundEffects.h"

engine::Ref<Sound> Sound::instance;

void Sound::Awake() {
    instance = this;
    loopAudioSource.SetLoop(true);
    if (buttonClips.empty()) buttonClips.resize(BUTTON_COUNT);
    if (otherClips.empty()) otherClips.resize(OTHERS_COUNT);
}

void Sound::Start() {
    if (IsMuted()) ApplyMute(true);
}

void Sound::OnDestroy() {
    audioSource.Stop();
    loopAudioSource.Stop();
}

bool Sound::IsEnabled() { return CPlayerPrefs::GetBool(PersistedKeys::SOUND_ENABLED.Key(), true); }

void Sound::SetEnabled(bool enabled) {
    CPlayerPrefs::SetBool(PersistedKeys::SOUND_ENABLED.Key(), enabled);
    ApplyMute(!enabled);
}

void Sound::UpdateSetting() { ApplyMute(IsMuted()); }

// The long-effect source is silenced too, or a looping effect would outlast switching sound off.
void Sound::ApplyMute(bool muted) {
    audioSource.SetMute(muted);
    loopAudioSource.SetMute(muted);
}

void Sound::PlayButton(Button type) {
    const auto index = static_cast<std::size_t>(type);
    audioSource.PlayOneShot(ClipFor(buttonClips, index, ButtonSoundNames().at(index)), 1.f);
}

void Sound::Play(Others type, float volume) {
    // The volume stays on the shared source until the next call here.
    audioSource.SetVolume(volume);
    const auto index = static_cast<std::size_t>(type);
    audioSource.PlayOneShot(ClipFor(otherClips, index, Name(type)));
}

void Sound::Play(const engine::ClipPtr& clip) {
    if (clip) audioSource.PlayOneShot(clip);
}

// ApplyMute reaches only this object's two sources, so for a source of the caller's own the
// setting is checked before it starts.
void Sound::Play(engine::AudioSource& source) {
    if (IsEnabled()) source.Play();
}

const std::string& Sound::Name(Others type) { return OtherSoundNames().at(static_cast<std::size_t>(type)); }

engine::ClipPtr Sound::ClipFor(std::vector<engine::ClipPtr>& clips, std::size_t index, const std::string& name) {
    if (clips.size() <= index) clips.resize(index + 1);
    if (!clips[index]) clips[index] = SoundBank::Get().EffectClip(name);
    return clips[index];
}
