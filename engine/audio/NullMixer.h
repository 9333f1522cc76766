#pragma once
// The headless mixer: plays nothing, but keeps a log of what would have been heard, so tests can
// check which sounds a game run played, how loud and when. A one-shot "plays" for its clip's
// length in the clock's time; a looped voice until stopped.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"

namespace engine {

class NullMixer final : public Mixer {
public:
    struct Event {
        enum class Kind { Play, Stop };
        Kind kind;
        std::string clip;  ///< clip name
        float volume;      ///< volume when started (Play) or when stopped (Stop)
        bool loop;
        double time;       ///< clock time of the call
    };

    /// `clock` answers the current time in seconds; by default the game clock (Time::nowExact).
    explicit NullMixer(std::function<double()> clock = {});

    VoiceId Play(const ClipPtr& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void StopAll() override;

    const std::vector<Event>& events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    /// Volume of a playing voice; -1 when it is not playing.
    float VolumeOf(VoiceId voice) const;
    /// Names of the clips playing now, in start order.
    std::vector<std::string> Playing() const;

private:
    struct Voice {
        ClipPtr clip;
        float volume;
        bool loop;
        double start;
    };
    double Now() const { return clock_(); }
    bool Alive(const Voice& v) const;

    std::function<double()> clock_;
    std::map<VoiceId, Voice> voices_;
    std::vector<Event> events_;
};

}  // namespace engine
