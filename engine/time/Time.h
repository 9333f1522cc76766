#pragma once
// Game time. The logic always steps at a fixed 1/60 s, so game time is the frame count over 60;
// nothing in gameplay reads the wall clock.
#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr double kStep = 1.0 / 60.0;

    /// Game time at the start of the current frame, in seconds.
    static float now() { return static_cast<float>(now_); }
    static double nowExact() { return now_; }
    /// Duration of the current frame (always 1/60 s while the game runs; 0 while it is paused by
    /// timeScale 0).
    static float deltaTime() { return static_cast<float>(kStep * timeScale_); }
    static float unscaledDeltaTime() { return static_cast<float>(kStep); }
    static int64_t frameCount() { return frame_; }
    /// 1 normally; 0 freezes game time (the application pause).
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float s) { timeScale_ = s; }

    /// Called once at the end of every logic frame by the scene.
    static void Advance();
    /// True while a scene is running its frame (waits started between frames count from the
    /// frame about to run).
    static bool inFrame() { return inFrame_; }
    static void SetInFrame(bool f) { inFrame_ = f; }
    /// Back to frame 0, time 0 (tests and new runs).
    static void Reset();
    /// Puts the clock where a recorded run had it (a replay starts where its level started).
    static void Restore(int64_t frame, double now, float timeScale) {
        frame_ = frame;
        now_ = now;
        timeScale_ = timeScale;
    }

private:
    static inline double now_ = 0;
    static inline int64_t frame_ = 0;
    static inline float timeScale_ = 1;
    static inline bool inFrame_ = false;
};

}  // namespace engine
