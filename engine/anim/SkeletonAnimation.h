#pragma once
// A skeletal-animation player: named animations with durations registered by the art, played on
// numbered tracks. Each track has a current entry and a queue: SetAnimation replaces both,
// AddAnimation appends. The art reads Pose() to draw every track's current animation at its
// normalised time.
//
//   skel.RegisterAnimation("idle", 1.2f);
//   skel.RegisterAnimation("hit", 0.4f);
//   skel.SetAnimation(1, "hit", false);
//   skel.AddAnimation(1, "idle", true, 0);   // starts when "hit" ends
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class SkeletonAnimation : public Component {
public:
    struct TrackEntry {
        std::string name;
        bool loop = false;
        float duration = 0;
        /// Queued: seconds of the previous entry's play before this one takes over.
        /// Current: seconds still to wait before its own time starts.
        float delay = 0;
        float time = 0;          // seconds played
        bool completed = false;  // a play-once entry reached its end (its last pose holds)
        /// Called at the end of every cycle (once for a play-once entry).
        std::function<void()> onComplete;
    };

    /// What the art needs to draw one track.
    struct TrackPose {
        int track = 0;
        std::string name;
        float time = 0;
        float normalizedTime = 0;   // 0 → 1 over one cycle; 1 once a play-once entry is done
        bool loop = false;
    };

    void RegisterAnimation(const std::string& name, float duration);
    bool HasAnimation(const std::string& name) const { return durations_.count(name) != 0; }
    float AnimationDuration(const std::string& name) const;

    /// Plays `name` on `track` from its start, dropping the track's current entry and queue.
    /// The reference stays valid until the track changes (use it to set onComplete at once).
    TrackEntry& SetAnimation(int track, const std::string& name, bool loop);
    /// Queues `name` after the track's last entry. delay > 0: that many seconds after the
    /// previous entry starts; delay <= 0: at the previous entry's end plus `delay`. On an
    /// empty track it becomes current at once, waiting max(delay, 0).
    TrackEntry& AddAnimation(int track, const std::string& name, bool loop, float delay);
    void ClearTrack(int track);
    void ClearTracks();

    /// The track's current entry, or null.
    const TrackEntry* GetCurrent(int track) const;
    /// The current animation's name on `track`, empty when the track is idle.
    std::string CurrentName(int track) const;
    size_t QueuedCount(int track) const;
    std::vector<TrackPose> Pose() const;

    float timeScale = 1;
    /// Raised with (track, name) at the end of every cycle of any entry.
    std::function<void(int, const std::string&)> onComplete;
    /// Raised with (track, name) when an entry becomes current.
    std::function<void(int, const std::string&)> onStart;

    /// One animation step (the scene calls it; tests may call it directly).
    void Advance(float dt);

    void Awake() override;

private:
    struct Track {
        std::deque<TrackEntry> entries;   // front = current
    };
    TrackEntry MakeEntry(const std::string& name, bool loop) const;
    void AdvanceTrack(int index, Track& t, float dt);

    std::map<std::string, float> durations_;
    std::map<int, Track> tracks_;
    uint64_t changes_ = 0;   // bumped by every change of any track's entries
};

}  // namespace engine
