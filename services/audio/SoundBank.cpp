#include "services/audio/SoundBank.h"

#include <stdexcept>

#include "services/audio/MusicTracks.h"
#include "services/audio/SoundEffects.h"

SoundBank& SoundBank::Get() {
    static SoundBank bank;
    return bank;
}

SoundBank::SoundBank() {
    for (const std::string& name : MusicTrackNames())
        music_[name] = std::async(std::launch::async, [name] { return engine::synth::Render(Compose(MusicTrackStyle(name))); }).share();
    for (const auto* names : {&OtherSoundNames(), &ButtonSoundNames()})
        for (const std::string& name : *names) effects_[name] = engine::synth::Render(EffectScore(name));
}

SoundBank::~SoundBank() {
    for (auto& [name, track] : music_) track.wait();  // a worker must not outlive the bank
}

engine::ClipPtr SoundBank::MusicClip(const std::string& name) {
    auto it = music_.find(name);
    if (it == music_.end()) throw std::invalid_argument("no music track named '" + name + "'; the tracks are Home, Main1, Main2, Main3");
    return it->second.get();
}

engine::ClipPtr SoundBank::EffectClip(const std::string& name) const {
    auto it = effects_.find(name);
    if (it == effects_.end()) throw std::invalid_argument("no sound effect named '" + name + "'");
    return it->second;
}
