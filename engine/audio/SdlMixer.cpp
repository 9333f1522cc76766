/*
 * Plays clips on SDL_mixer channels and ties voice ids to them through channelVoice_, whose index
 * is the channel number. Play sends a plain clip through ChunkFor and StartChannel; a streamed one
 * goes to PlayStream, where the audio callback pulls frames from a StreamPlayer. Stop, SetVolume
 * and IsPlaying look the id up with ChannelOf first, so an id whose channel was halted or reused
 * finds nothing. Channels are halted before the memory they read is released.
 */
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
        // Gives the subsystem back, so that the constructor's second attempt initialises it afresh
        // and picks up the changed driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// Runs in the audio callback: writes the stream's frames over the channel's silence.
void StreamEffect(int, void* stream, int len, void* player) {
    // A stereo 16-bit frame is 4 bytes, so a buffer of 4096 bytes asks for 1024 frames.
    static_cast<StreamPlayer*>(player)->Take(static_cast<int16_t*>(stream), static_cast<std::size_t>(len) / 4);
}

// Rounds to the nearest of SDL's steps from 0 to 128: 0.3 gives 38.4, plus 0.5 is 38.9, cut to 38.
int ToSdlVolume(float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }
}  // namespace

SdlMixer::SdlMixer() {
    open_ = OpenDevice();
    if (!open_) {
        // Copied before the retry, because later SDL calls may overwrite the message.
        std::string reason = SDL_GetError();
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        open_ = OpenDevice();
        std::fprintf(stderr, "warning: no sound device (%s); %s\n", reason.c_str(),
                     open_ ? "running silently on SDL's dummy audio driver" : "running without audio");
    }
    // Sized by the count SDL_mixer reports back rather than the count asked for, so the entries
    // match real channels.
    if (open_) channelVoice_.assign(static_cast<std::size_t>(Mix_AllocateChannels(CHANNELS)), NO_VOICE);
}

SdlMixer::~SdlMixer() {
    if (!open_) return;
    // Once halted, no channel reads the players or chunks any more, so they can be freed before
    // the device closes.
    Mix_HaltChannel(-1);
    streams_.clear();
    if (silentChunk_) Mix_FreeChunk(silentChunk_);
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
    // An empty clip gets no chunk and is not cached; Play then answers NO_VOICE.
    if (count == 0) return nullptr;
    // SDL_mixer only reads quick-loaded memory (effects work on copies), so the const samples
    // can be lent to it without a copy.
    c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(data)),
                                static_cast<Uint32>(count * sizeof(int16_t)));
    if (!c.chunk) return nullptr;
    // Moving the entry into the map keeps the vector's heap buffer, so the chunk's pointer into
    // stereo stays valid. The clip held in the entry also keeps its address from being reused by
    // another clip, which the raw-pointer key relies on.
    return chunks_.emplace(clip.get(), std::move(c)).first->second.chunk;
}

int SdlMixer::ChannelOf(VoiceId voice) const {
    // NO_VOICE also marks free entries, so searching for it would return some idle channel.
    if (voice == NO_VOICE) return -1;
    auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
    return it == channelVoice_.end() ? -1 : static_cast<int>(it - channelVoice_.begin());
}

int SdlMixer::StartChannel(Mix_Chunk* chunk, bool loop) {
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {  // every channel busy: grow rather than drop the sound
        // Doubling takes 32 channels to 64, and the table grows with them so that the new channel
        // numbers are valid indexes.
        int more = Mix_AllocateChannels(static_cast<int>(channelVoice_.size()) * 2);
        channelVoice_.resize(static_cast<std::size_t>(more), NO_VOICE);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    return channel;
}

// The player goes last: until the halt returns, the audio callback may still use it through the
// raw pointer given to the effect.
void SdlMixer::Halt(int channel) {
    Mix_HaltChannel(channel);  // removes the channel's effects under the audio lock
    channelVoice_[static_cast<std::size_t>(channel)] = NO_VOICE;
    streams_.erase(channel);
}

VoiceId SdlMixer::PlayStream(const ClipPtr& clip, float volume, bool loop) {
    // Streams that ended keep their channel until halted; free them before taking another.
    for (auto it = streams_.begin(); it != streams_.end();) {
        // Steps on before Halt erases this entry, which would invalidate the iterator.
        const int channel = (it++)->first;
        if (streams_.at(channel)->finished()) Halt(channel);
    }
    if (!silentChunk_) {
        // The chunk points into this buffer, so it is filled once and not resized afterwards.
        silence_.assign(2048 * 2, 0);
        silentChunk_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(silence_.data()),
                                         static_cast<Uint32>(silence_.size() * sizeof(int16_t)));
        if (!silentChunk_) return NO_VOICE;
    }
    auto player = std::make_unique<StreamPlayer>(clip, loop);
    // Paused until the effect is in place, so the first callback already plays the stream.
    int channel = StartChannel(silentChunk_, true);
    if (channel < 0) return NO_VOICE;
    Mix_Pause(channel);
    if (!Mix_RegisterEffect(channel, StreamEffect, nullptr, player.get())) {
        Mix_HaltChannel(channel);
        return NO_VOICE;
    }
    Mix_Volume(channel, ToSdlVolume(volume));
    Mix_Resume(channel);
    // Moving the unique_ptr leaves the player at its address, so the pointer held by the effect
    // stays good.
    streams_[channel] = std::move(player);
    VoiceId id = NextVoiceId();
    channelVoice_[static_cast<std::size_t>(channel)] = id;
    return id;
}

VoiceId SdlMixer::Play(const ClipPtr& clip, float volume, bool loop) {
    if (!open_ || !clip) return NO_VOICE;
    if (clip->streamed()) return PlayStream(clip, volume, loop);
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return NO_VOICE;
    int channel = StartChannel(chunk, loop);
    if (channel < 0) return NO_VOICE;
    Mix_Volume(channel, ToSdlVolume(volume));
    VoiceId id = NextVoiceId();
    // Overwrites the id of any sound that ended here by itself; ChannelOf no longer finds that id.
    channelVoice_[static_cast<std::size_t>(channel)] = id;
    return id;
}

void SdlMixer::Stop(VoiceId voice) {
    int channel = ChannelOf(voice);
    if (channel >= 0) Halt(channel);
}

void SdlMixer::SetVolume(VoiceId voice, float volume) {
    int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, ToSdlVolume(volume));
}

bool SdlMixer::IsPlaying(VoiceId voice) const {
    int channel = ChannelOf(voice);
    if (channel < 0 || Mix_Playing(channel) == 0) return false;
    // A stream's channel loops silence and counts as playing until halted, so the player has to
    // say whether the sound itself is over.
    auto stream = streams_.find(channel);
    return stream == streams_.end() || !stream->second->finished();
}

void SdlMixer::StopAll() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    std::fill(channelVoice_.begin(), channelVoice_.end(), NO_VOICE);
    streams_.clear();
}

}  // namespace engine
