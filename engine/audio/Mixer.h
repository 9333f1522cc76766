#pragma once
// The audio backend: starts, stops and re-levels playing clips. One per process (Audio()).
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

/// A sound the mixer started. Ids are unique for the whole run, so a stale id (its sound ended,
/// or its mixer was replaced) simply answers "not playing".
using VoiceId = std::uint64_t;
inline constexpr VoiceId NO_VOICE = 0;

class Mixer {
public:
    virtual ~Mixer() = default;

    /// Starts `clip` at `volume` (0..1); a looped voice plays until stopped.
    /// NO_VOICE when nothing could start (no clip, no free channel).
    virtual VoiceId Play(const ClipPtr& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void StopAll() = 0;

protected:
    static VoiceId NextVoiceId();
};

/// The process-wide mixer; a NullMixer until SetAudio installs another.
Mixer& Audio();
/// Installs `mixer` (null puts a fresh NullMixer back). Sounds of the previous mixer end with it.
void SetAudio(std::unique_ptr<Mixer> mixer);

}  // namespace engine
