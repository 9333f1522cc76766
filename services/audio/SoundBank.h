#pragma once
// Every clip the game plays. An effect is synthesised the first time it is asked for (well under
// a millisecond each, so no frame waits for all of them at once); music is streamed: a track is
// synthesised only while it plays, a block at a time ahead of the playhead, on the worker of the
// mixer that plays it, and its first turn is kept in the cache folder (engine::CacheDir(), as it
// stood when the track was first asked for; none when unset), from where every later turn and
// stream of it is read. Rendering is pure, so a stream holds exactly the samples of the track
// rendered whole.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthStream.h"

class SoundBank {
public:
    /// The bank of this run, created on first use.
    static SoundBank& Get();

    SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    /// A music track by name (MusicTrackNames()) as a streamed clip, the one the game plays;
    /// nothing is synthesised until it is played. Throws std::invalid_argument for another name.
    engine::ClipPtr MusicStream(const std::string& name);
    /// The same track rendered whole into memory now (tools and tests; tens of megabytes).
    engine::ClipPtr MusicClip(const std::string& name);
    /// An effect or button click by name (OtherSoundNames(), ButtonSoundNames()). Throws
    /// std::invalid_argument for another name.
    engine::ClipPtr EffectClip(const std::string& name) const;

private:
    const std::shared_ptr<const engine::synth::LoopScore>& Score(const std::string& name);

    mutable std::map<std::string, engine::ClipPtr> effects_;  // null until first asked for
    std::map<std::string, std::shared_ptr<const engine::synth::LoopScore>> scores_;
    std::map<std::string, engine::ClipPtr> streams_;
};
