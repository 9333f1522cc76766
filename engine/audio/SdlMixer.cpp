#include "engine/audio/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
constexpr int CHANNELS = 32;

bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // No format changes allowed: SDL converts for the device, so clips play at their own rate.
    if (Mix_OpenAudioDevice(AudioClip::SAMPLE_RATE, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

int ToSdlVolume(float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }
}  // namespace

SdlMixer::SdlMixer() {
    open_ = OpenDevice();
    if (!open_) {
        std::string reason = SDL_GetError();
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        open_ = OpenDevice();
        std::fprintf(stderr, "warning: no sound device (%s); %s\n", reason.c_str(),
                     open_ ? "running silently on SDL's dummy audio driver" : "running without audio");
    }
    if (open_) channelVoice_.assign(static_cast<std::size_t>(Mix_AllocateChannels(CHANNELS)), NO_VOICE);
}

SdlMixer::~SdlMixer() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [key, c] : chunks_) Mix_FreeChunk(c.chunk);  // quick-loaded: frees the header only
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const char* SdlMixer::driver() const {
    const char* name = open_ ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "none";
}

Mix_Chunk* SdlMixer::ChunkFor(const ClipPtr& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) return it->second.chunk;
    Cached c;
    c.clip = clip;
    const int16_t* data = clip->samples().data();
    std::size_t count = clip->samples().size();
    if (clip->channels() == 1) {
        c.stereo.resize(count * 2);
        for (std::size_t i = 0; i < count; ++i) c.stereo[2 * i] = c.stereo[2 * i + 1] = clip->samples()[i];
        data = c.stereo.data();
        count = c.stereo.size();
    }
    if (count == 0) return nullptr;
    // SDL_mixer only reads quick-loaded memory (effects work on copies), so the const samples
    // can be lent to it without a copy.
    c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(data)),
                                static_cast<Uint32>(count * sizeof(int16_t)));
    if (!c.chunk) return nullptr;
    return chunks_.emplace(clip.get(), std::move(c)).first->second.chunk;
}

int SdlMixer::ChannelOf(VoiceId voice) const {
    if (voice == NO_VOICE) return -1;
    auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
    return it == channelVoice_.end() ? -1 : static_cast<int>(it - channelVoice_.begin());
}

VoiceId SdlMixer::Play(const ClipPtr& clip, float volume, bool loop) {
    if (!open_ || !clip) return NO_VOICE;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return NO_VOICE;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {  // every channel busy: grow rather than drop the sound
        int more = Mix_AllocateChannels(static_cast<int>(channelVoice_.size()) * 2);
        channelVoice_.resize(static_cast<std::size_t>(more), NO_VOICE);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) return NO_VOICE;
    }
    Mix_Volume(channel, ToSdlVolume(volume));
    VoiceId id = NextVoiceId();
    channelVoice_[static_cast<std::size_t>(channel)] = id;
    return id;
}

void SdlMixer::Stop(VoiceId voice) {
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channelVoice_[static_cast<std::size_t>(channel)] = NO_VOICE;
}

void SdlMixer::SetVolume(VoiceId voice, float volume) {
    int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, ToSdlVolume(volume));
}

bool SdlMixer::IsPlaying(VoiceId voice) const {
    int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlMixer::StopAll() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    std::fill(channelVoice_.begin(), channelVoice_.end(), NO_VOICE);
}

}  // namespace engine
