#pragma once
// What the application loop needs from a platform: events fed into engine::Input and Screen,
// a renderer when something is to be drawn, and a wall clock for pacing (never for gameplay).
namespace engine {

class Renderer;

class Backend {
public:
    virtual ~Backend() = default;
    /// Feeds pending events to Input; false once the user asked to quit.
    virtual bool PollEvents() = 0;
    /// The renderer to draw with, or null when this backend draws nothing right now.
    virtual Renderer* renderer() = 0;
    virtual void Present() = 0;
    /// Seconds on a monotonic clock, for frame pacing only.
    virtual double Seconds() = 0;
    /// True while the window has lost focus (the game then stands still, as a paused phone app).
    virtual bool suspended() const { return false; }
    /// Waits a little for events while suspended, so an idle window costs nothing.
    virtual void Idle() {}
    /// True once after the screen lost what was drawn on it (an expose, a resize).
    virtual bool TakeRedraw() { return false; }
    /// Whether Present waits for the display's vertical blank.
    virtual bool vsync() const { return false; }
    /// Seconds between two refreshes of the display.
    virtual double refreshInterval() const { return 1.0 / 60; }
    /// Sleeps about `seconds`; events that arrive meanwhile wait for the next PollEvents.
    virtual void WaitEvents(double) {}
};

}  // namespace engine
