#include "engine/audio/NullMixer.h"

#include "engine/time/Time.h"

namespace engine {

NullMixer::NullMixer(std::function<double()> clock) : clock_(std::move(clock)) {
    if (!clock_) clock_ = [] { return Time::nowExact(); };
}

bool NullMixer::Alive(const Voice& v) const {
    // A zero-length one-shot still counts as heard for the frame that started it.
    return v.loop || Now() < v.start + v.clip->length() || Now() == v.start;
}

VoiceId NullMixer::Play(const ClipPtr& clip, float volume, bool loop) {
    if (!clip) return NO_VOICE;
    // Finished voices are dropped here so the table stays as small as what is audible.
    std::erase_if(voices_, [this](const auto& kv) { return !Alive(kv.second); });
    VoiceId id = NextVoiceId();
    voices_[id] = Voice{clip, volume, loop, Now()};
    events_.push_back(Event{Event::Kind::Play, clip->name(), volume, loop, Now()});
    return id;
}

void NullMixer::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (Alive(it->second))
        events_.push_back(Event{Event::Kind::Stop, it->second.clip->name(), it->second.volume,
                                it->second.loop, Now()});
    voices_.erase(it);
}

void NullMixer::SetVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.volume = volume;
}

bool NullMixer::IsPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && Alive(it->second);
}

void NullMixer::StopAll() {
    while (!voices_.empty()) Stop(voices_.begin()->first);
}

float NullMixer::VolumeOf(VoiceId voice) const {
    return IsPlaying(voice) ? voices_.at(voice).volume : -1.f;
}

std::vector<std::string> NullMixer::Playing() const {
    std::vector<std::string> names;
    for (const auto& [id, v] : voices_)  // ids grow with each start, so map order is start order
        if (Alive(v)) names.push_back(v.clip->name());
    return names;
}

}  // namespace engine
