#pragma once
// One drawn frame of the windowed loop: events, the fixed 1/60 s steps real time asks for (at
// most a few), one draw. The desktop calls it in a loop; the browser once per animation frame.
#include <memory>

#include "engine/platform/App.h"
#include "engine/platform/FrameStats.h"

namespace engine {

class SdlWindow;
class ScenePainter;
class Renderer;

struct WindowLoop {
    explicit WindowLoop(const AppOptions& options) : o(options) {}
    ~WindowLoop();
    /// False once the loop is over (quit, last frame, no scene); `status` is then the exit status.
    bool Frame();

    AppOptions o;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<ScenePainter> painter;
    FrameStats stats;
    double last = 0;
    double backlog = 0;
    double minDrawGap = 0;
    double lastDraw = -1;
    bool dirty = true;  // something may have changed since the last drawn frame
    int status = 0;
};

/// One logic frame; false when no scene is left.
bool StepOnce();
/// Seconds on the steady clock, for the frame statistics.
double WallSeconds();
bool Shoot(Renderer* r, ScenePainter* painter, const std::string& file);

/// The browser's loop (web build only): hands `loop` to the page's animation frames.
void RunInBrowser(std::unique_ptr<WindowLoop> loop);

}  // namespace engine
