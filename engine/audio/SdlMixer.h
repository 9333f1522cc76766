#pragma once
// The desktop mixer on SDL2_mixer. Clips become SDL chunks on first use and stay cached (and
// alive) as long as the mixer. A streamed clip plays on a channel of its own: the channel loops a
// block of silence and an effect on it writes the stream's frames over that silence, so the
// channel's volume, halting and finishing work as for any clip. Without a usable sound device it falls back to SDL's dummy
// driver with one warning line, so the game runs silently instead of failing.
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/StreamPlayer.h"

struct Mix_Chunk;

namespace engine {

class SdlMixer final : public Mixer {
public:
    SdlMixer();
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    VoiceId Play(const ClipPtr& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void StopAll() override;

    /// False only when not even the dummy driver could be opened; every call is then a no-op.
    bool isOpen() const { return open_; }
    /// The SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...).
    const char* driver() const;

private:
    struct Cached {
        ClipPtr clip;                  // keeps the samples alive while SDL may read them
        std::vector<int16_t> stereo;   // mono clips, widened to the device's two channels
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const ClipPtr& clip);
    int StartChannel(Mix_Chunk* chunk, bool loop);
    VoiceId PlayStream(const ClipPtr& clip, float volume, bool loop);
    void Halt(int channel);
    int ChannelOf(VoiceId voice) const;

    bool open_ = false;
    std::map<const AudioClip*, Cached> chunks_;
    std::vector<VoiceId> channelVoice_;  // which voice each mixer channel plays
    std::map<int, std::unique_ptr<StreamPlayer>> streams_;  // by channel; freed only after a halt
    std::vector<int16_t> silence_;
    Mix_Chunk* silentChunk_ = nullptr;
};

}  // namespace engine
