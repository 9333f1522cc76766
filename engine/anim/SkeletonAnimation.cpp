/*
 * Plays queued animations on independent tracks and reports when entries start and finish a cycle.
 * Advance steps the tracks in ascending index order, and AdvanceTrack spends the step's time on
 * the front entry's delay, then on its play, then on whatever follows in the queue. Callbacks may
 * change tracks in the middle of a step, so each method that alters entries from outside bumps
 * changes_, and the stepping code compares that counter before it touches its iterators and
 * references again.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <stdexcept>

#include "engine/core/Scene.h"

namespace engine {

namespace {
// Frame times are float sums of 1/60 s; an end this close counts as reached.
constexpr float kEpsilon = 1e-4f;
}  // namespace

void SkeletonAnimation::Awake() {
    scene().RegisterAnimated(*this, [this](float dt) { Advance(dt); });
}

// Registering a name again replaces its duration for later entries only; entries already on a
// track keep the duration copied by MakeEntry.
void SkeletonAnimation::RegisterAnimation(const std::string& name, float duration) {
    durations_[name] = std::max(duration, 0.f);
}

float SkeletonAnimation::AnimationDuration(const std::string& name) const {
    auto it = durations_.find(name);
    return it == durations_.end() ? 0.f : it->second;
}

SkeletonAnimation::TrackEntry SkeletonAnimation::MakeEntry(const std::string& name, bool loop) const {
    auto it = durations_.find(name);
    if (it == durations_.end())
        throw std::invalid_argument("SkeletonAnimation: no animation \"" + name +
                                    "\"; the art must RegisterAnimation it with its duration first.");
    TrackEntry e;
    e.name = name;
    e.loop = loop;
    e.duration = it->second;
    return e;
}

SkeletonAnimation::TrackEntry& SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    // Built before anything changes, so an unknown name throws and leaves the track as it was.
    TrackEntry e = MakeEntry(name, loop);
    ++changes_;
    Track& t = tracks_[track];
    t.entries.clear();
    t.entries.push_back(std::move(e));
    // Runs before the caller gets the reference, so an onComplete set on the entry is not yet in
    // place here.
    if (onStart) onStart(track, name);
    return t.entries.front();
}

SkeletonAnimation::TrackEntry& SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loop,
                                                               float delay) {
    TrackEntry e = MakeEntry(name, loop);
    ++changes_;
    Track& t = tracks_[track];
    if (t.entries.empty()) {
        e.delay = std::max(delay, 0.f);
        t.entries.push_back(std::move(e));
        if (onStart) onStart(track, name);
        return t.entries.back();
    }
    // After a 0.4 s entry, delay 0 gives 0.4, -0.1 gives 0.3 and 1 gives 1. For a looping
    // predecessor the duration is that of one cycle.
    e.delay = delay > 0 ? delay : std::max(t.entries.back().duration + delay, 0.f);
    t.entries.push_back(std::move(e));
    return t.entries.back();
}

void SkeletonAnimation::ClearTrack(int track) {
    ++changes_;
    tracks_.erase(track);
}

void SkeletonAnimation::ClearTracks() {
    ++changes_;
    tracks_.clear();
}

const SkeletonAnimation::TrackEntry* SkeletonAnimation::GetCurrent(int track) const {
    auto it = tracks_.find(track);
    if (it == tracks_.end() || it->second.entries.empty()) return nullptr;
    return &it->second.entries.front();
}

std::string SkeletonAnimation::CurrentName(int track) const {
    const TrackEntry* e = GetCurrent(track);
    return e ? e->name : std::string();
}

size_t SkeletonAnimation::QueuedCount(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() || it->second.entries.empty() ? 0 : it->second.entries.size() - 1;
}

std::vector<SkeletonAnimation::TrackPose> SkeletonAnimation::Pose() const {
    std::vector<TrackPose> out;
    for (const auto& [index, t] : tracks_) {
        if (t.entries.empty()) continue;
        const TrackEntry& e = t.entries.front();
        TrackPose p{index, e.name, e.time, 1.f, e.loop};
        // The tolerance makes a loop that is a hair short of its end show its start: at 1.19995 s
        // of 1.2 s the result is 0, not almost 1. Without a duration the value stays 1.
        if (e.duration > 0)
            p.normalizedTime = e.loop ? std::max(std::fmod(e.time + kEpsilon, e.duration) - kEpsilon, 0.f) / e.duration
                                      : std::min(e.time / e.duration, 1.f);
        out.push_back(std::move(p));
    }
    return out;
}

void SkeletonAnimation::Advance(float dt) {
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        const int index = it->first;
        const uint64_t stamp = changes_;
        AdvanceTrack(index, it->second, dt * timeScale);
        // Callbacks may have added or removed tracks: find the next one afresh.
        it = changes_ == stamp ? std::next(it) : tracks_.upper_bound(index);
    }
}

void SkeletonAnimation::AdvanceTrack(int index, Track& t, float dt) {
    // Time left over when an entry hands over is carried into the next one, so queued timing
    // stays exact whatever the frame length. Bounded in case of zero-length looping entries.
    for (int guard = 0; guard < 64 && !t.entries.empty(); ++guard) {
        TrackEntry& e = t.entries.front();
        if (e.delay > 0) {
            const float used = std::min(e.delay, dt);
            e.delay -= used;
            dt -= used;
            if (e.delay > 0) return;
        }
        const float before = e.time;
        e.time += dt;
        dt = 0;
        // Cycle ends crossed this step.
        if (e.duration > 0 || !e.loop) {
            // Counts the cycle ends reached before and after the step: going from 0.39 to 0.41 s
            // in a 0.4 s entry gives 0 and 1, so one completion. Both sides use the tolerance, so
            // an end accepted slightly early is not reported again next step. A play-once entry
            // without duration ends in its first step.
            int endsBefore = e.duration > 0 ? static_cast<int>(std::floor((before + kEpsilon) / e.duration)) : (before > 0 ? 1 : 0);
            int endsNow = e.duration > 0 ? static_cast<int>(std::floor((e.time + kEpsilon) / e.duration)) : 1;
            if (!e.loop) {
                endsBefore = std::min(endsBefore, 1);
                endsNow = std::min(endsNow, 1);
            }
            if (!e.completed && endsNow > endsBefore) {
                if (!e.loop) e.completed = true;
                // Name and callback are copied because a callback may remove the entry they belong
                // to.
                const std::string name = e.name;
                // A long step raises at most four completions: ten ends of a 0.1 s loop in one
                // second are reported as four.
                const int cycles = std::min(endsNow - endsBefore, 4);
                auto entryCallback = e.onComplete;
                const uint64_t stamp = changes_;
                for (int k = 0; k < cycles; ++k) {
                    if (entryCallback) entryCallback();
                    if (onComplete) onComplete(index, name);
                    // A callback that changed any track ends this track's step: `t` and `e`
                    // may be gone.
                    if (changes_ != stamp) return;
                }
            }
        }
        if (t.entries.size() < 2) return;
        TrackEntry& cur = t.entries.front();
        TrackEntry& next = t.entries[1];
        // The wait is measured in the current entry's played time. If it is shorter than that
        // entry's duration, the entry can be replaced before its end and then raises no
        // onComplete.
        if (cur.time + kEpsilon < next.delay) return;
        const float leftover = cur.time - next.delay;
        // Cleared because a delay on a current entry means time still to wait, and this one has
        // already been served.
        next.delay = 0;
        t.entries.pop_front();
        if (onStart) onStart(index, t.entries.front().name);
        dt = leftover;
    }
}

}  // namespace engine
