#pragma once
// One place sound comes from: a clip played (and maybe looped) at the source's volume, plus any
// number of overlapping one-shots. Volume and mute apply at once to everything still playing.
// Talks to the process-wide mixer (Audio()).
#include <vector>

#include "engine/audio/Mixer.h"

namespace engine {

class AudioSource {
public:
    AudioSource() = default;
    /// Stops what this source still plays.
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    const ClipPtr& clip() const { return clip_; }
    /// The clip Play() starts; a clip already playing continues until Play or Stop.
    void SetClip(ClipPtr clip) { clip_ = std::move(clip); }

    float volume() const { return volume_; }
    /// Clamped to 0..1.
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    /// A muted source keeps playing, silently.
    void SetMute(bool mute);
    bool loop() const { return loop_; }
    /// Takes effect at the next Play.
    void SetLoop(bool loop) { loop_ = loop; }

    /// (Re)starts the clip from its beginning; one-shots keep playing. Nothing without a clip.
    void Play();
    /// Stops the clip and every one-shot of this source.
    void Stop();
    /// Plays `clip` once over whatever else plays, at volume × volumeScale.
    void PlayOneShot(const ClipPtr& clip, float volumeScale = 1.f);
    /// Whether the clip started by Play is still sounding (one-shots do not count).
    bool isPlaying() const;

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    float Effective(float scale) const { return mute_ ? 0.f : volume_ * scale; }
    void Relevel();

    ClipPtr clip_;
    float volume_ = 1.f;
    bool mute_ = false;
    bool loop_ = false;
    VoiceId main_ = NO_VOICE;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
