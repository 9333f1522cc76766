#pragma once
// The application loop shared by both backends: a fixed 1/60 s logic step; the desktop
// accumulates real time, clamps the backlog and runs at most a few steps per drawn frame,
// headless runs step as fast as they can and draw only for a screenshot. The desktop draws only
// when something may have changed (a logic step, an expose, a resize), never faster than the
// display refreshes, and sleeps until the next step is due.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Sprite.h"

namespace engine {

struct InputEvent;

struct AppOptions {
    bool headless = false;
    /// Logic frames to run before stopping; 0 runs until the window closes (headless: 600).
    int frames = 0;
    /// Written after the last frame when set.
    std::string screenshot;
    int width = 540, height = 960;
    ArtRecipe icon;
    /// Prints the frame-time figures (FrameStats) to stderr when the run ends.
    bool stats = false;
    /// Desktop only: game seconds per real second (0 stands still; a replay's faster and slower).
    std::function<double()> speed;
    /// Desktop only: when set, every drawn frame's live input goes here and never to the game.
    std::function<void(const std::vector<InputEvent>&)> controls;
};

class App {
public:
    static constexpr int MAX_STEPS_PER_DRAW = 4;
    static constexpr double MAX_BACKLOG = 0.25;  // seconds of real time kept when the machine lags
    static constexpr int HEADLESS_DEFAULT_FRAMES = 600;

    /// Runs the current scene of the SceneManager (load one first). Returns the exit status:
    /// 0, 1 when the screenshot failed, 2 when no window could be opened.
    static int Run(const AppOptions& o);
    /// Ends the loop after the current frame.
    static void RequestQuit();
    /// Frames stepped by the running (or last) Run.
    static long long framesRun();

    /// Application pause and resume (focus lost / regained): every component hears
    /// OnApplicationPause, then these listeners (the game flushes its store here).
    static Event<bool>& onApplicationPause();
    static void SendPause(bool paused);
};

}  // namespace engine
