/*
 * Makes clips on demand and caches them by name. Score composes a music track once; MusicStream
 * wraps that score in a streamed clip, while MusicClip renders it afresh on each call. The effect
 * names are fixed at construction, and EffectClip renders each at its first request.
 */
#include "services/audio/SoundBank.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/DataDir.h"
#include "services/audio/MusicTracks.h"
#include "services/audio/SoundEffects.h"

SoundBank& SoundBank::Get() {
    static SoundBank bank;
    return bank;
}

SoundBank::SoundBank() {
    // A null entry marks a known name, so EffectClip can tell an effect not yet rendered from a
    // name that does not exist.
    for (const auto* names : {&OtherSoundNames(), &ButtonSoundNames()})
        for (const std::string& name : *names) effects_[name] = nullptr;
}

const std::shared_ptr<const engine::synth::LoopScore>& SoundBank::Score(const std::string& name) {
    auto it = scores_.find(name);
    if (it != scores_.end()) return it->second;
    const auto& names = MusicTrackNames();
    if (std::find(names.begin(), names.end(), name) == names.end())
        throw std::invalid_argument("no music track named '" + name + "'; the tracks are Home, Main1, Main2, Main3");
    return scores_[name] = std::make_shared<const engine::synth::LoopScore>(Compose(MusicTrackStyle(name)));
}

engine::ClipPtr SoundBank::MusicStream(const std::string& name) {
    auto it = streams_.find(name);
    if (it != streams_.end()) return it->second;
    std::shared_ptr<const engine::synth::LoopScore> score = Score(name);
    // The lambda shares ownership of the score, so a stream can be made from the clip at any later
    // time.
    auto clip = std::make_shared<const engine::AudioClip>(
        name, score->channels(), static_cast<std::size_t>(score->frames()),
        [score, folder = engine::CacheDir()] { return std::make_unique<engine::synth::LoopStream>(score, folder); });
    return streams_[name] = clip;
}

engine::ClipPtr SoundBank::MusicClip(const std::string& name) { return engine::synth::Render(Score(name)->song()); }

engine::ClipPtr SoundBank::EffectClip(const std::string& name) const {
    auto it = effects_.find(name);
    if (it == effects_.end()) throw std::invalid_argument("no sound effect named '" + name + "'");
    if (!it->second) it->second = engine::synth::Render(EffectScore(name));
    return it->second;
}
