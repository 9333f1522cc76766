#pragma once
// Every clip the game plays, synthesised once per run. Creating the bank renders the effects at
// once and starts each music track on a worker thread of its own; asking for a track waits for
// it. Rendering is pure, so threads change when a clip is ready, never what it holds.
#include <future>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

class SoundBank {
public:
    /// The bank of this run, created on first use.
    static SoundBank& Get();

    SoundBank();
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    /// A music track by name (MusicTrackNames()). Throws std::invalid_argument for another name.
    engine::ClipPtr MusicClip(const std::string& name);
    /// An effect or button click by name (OtherSoundNames(), ButtonSoundNames()). Throws
    /// std::invalid_argument for another name.
    engine::ClipPtr EffectClip(const std::string& name) const;

private:
    std::map<std::string, engine::ClipPtr> effects_;
    std::map<std::string, std::shared_future<engine::ClipPtr>> music_;
};
