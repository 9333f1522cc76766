/*
 * Plays one main clip plus overlapping one-shots through the shared mixer, keeping voice ids so
 * that later volume, mute and stop calls reach sounds already playing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace engine {

AudioSource::~AudioSource() { Stop(); }

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    Relevel();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    Relevel();
}

// Each one-shot keeps its own scale, so a new source volume is applied without losing the relative
// loudness it was started with.
void AudioSource::Relevel() {
    Mixer& mixer = Audio();
    if (main_ != NO_VOICE) mixer.SetVolume(main_, Effective(1.f));
    std::erase_if(oneShots_, [&](const OneShot& s) { return !mixer.IsPlaying(s.voice); });
    for (const OneShot& s : oneShots_) mixer.SetVolume(s.voice, Effective(s.scale));
}

// Restarts the main clip if it is already playing and leaves one-shots alone. Without a clip it
// only stops the old voice.
void AudioSource::Play() {
    Mixer& mixer = Audio();
    if (main_ != NO_VOICE) mixer.Stop(main_);
    main_ = clip_ ? mixer.Play(clip_, Effective(1.f), loop_) : NO_VOICE;
}

void AudioSource::Stop() {
    Mixer& mixer = Audio();
    if (main_ != NO_VOICE) mixer.Stop(main_);
    main_ = NO_VOICE;
    for (const OneShot& s : oneShots_) mixer.Stop(s.voice);
    oneShots_.clear();
}

void AudioSource::PlayOneShot(const ClipPtr& clip, float volumeScale) {
    if (!clip) return;
    Mixer& mixer = Audio();
    // Forget finished one-shots first so a source that plays effects all game stays small.
    std::erase_if(oneShots_, [&](const OneShot& s) { return !mixer.IsPlaying(s.voice); });
    volumeScale = std::max(volumeScale, 0.f);
    VoiceId id = mixer.Play(clip, Effective(volumeScale), false);
    // A sound the mixer gave no voice is not tracked.
    if (id != NO_VOICE) oneShots_.push_back(OneShot{id, volumeScale});
}

// Reports the main clip only; running one-shots do not count.
bool AudioSource::isPlaying() const { return main_ != NO_VOICE && Audio().IsPlaying(main_); }

}  // namespace engine
