/*
 * Runs the game's main loop, either headless, with steps back to back, or in a window, with fixed
 * steps paced by real time. App::Run applies the pending scene load, picks the mode and reports
 * failure in its return value: 1 for no scene or a failed screenshot, 2 for no window. Each
 * WindowLoop::Frame polls events, turns elapsed time into steps, draws if needed and then waits.
 * Both modes share the quit flag and frame counter below, so only one loop can run at a time.
 */
#include "engine/platform/App.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/FrameStats.h"
#include "engine/platform/WindowLoop.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScenePainter.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
bool gQuit = false;
long long gFrames = 0;
}  // namespace

// A steady clock never jumps when the system time is changed; only differences between readings
// mean anything.
double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Returns false once no scene is left, which ends the loop. That last step is still counted.
bool StepOnce() {
    Input::BeginFrame();
    SceneManager::Step();
    ++gFrames;
    return SceneManager::hasScene();
}

bool Shoot(Renderer* r, ScenePainter* painter, const std::string& file) {
    if (!r || !painter || !SceneManager::hasScene()) return false;
    painter->Draw(SceneManager::scene());
    return r->SavePNG(file);
}

Event<bool>& App::onApplicationPause() {
    // Built on first use, so other static objects can subscribe during start-up whatever the
    // initialisation order.
    static Event<bool> e;
    return e;
}

void App::SendPause(bool paused) {
    if (SceneManager::hasScene()) SceneManager::scene().SendApplicationPause(paused);
    onApplicationPause().Raise(paused);
}

// Only sets a flag: a step under way finishes, and in a window the rest of the current Frame runs
// too.
void App::RequestQuit() { gQuit = true; }
long long App::framesRun() { return gFrames; }

int App::Run(const AppOptions& o) {
    // Resetting here lets Run be called again, but also drops a quit requested before it.
    gQuit = false;
    gFrames = 0;
    SceneManager::ApplyPendingLoad();
    if (!SceneManager::hasScene()) {
        std::fprintf(stderr, "glimmerpop: no scene to run: load one with SceneManager::LoadScene first\n");
        return 1;
    }
    FrameStats stats;
    stats.Start(WallSeconds());
    auto step = [&stats] {
        const double t0 = WallSeconds();
        const bool more = StepOnce();
        stats.AddStep(WallSeconds() - t0);
        return more;
    };
    auto report = [&] {
        if (o.stats) std::fputs(stats.Report().c_str(), stderr);
    };

    if (o.headless) {
        HeadlessBackend backend(o.width, o.height);
        const int frames = o.frames > 0 ? o.frames : HEADLESS_DEFAULT_FRAMES;
        // The limits are tested before step(), so no step runs beyond the requested count.
        while (!gQuit && gFrames < frames && step()) {
        }
        int status = 0;
        if (!o.screenshot.empty()) {
            Renderer* r = backend.renderer();
            std::unique_ptr<ScenePainter> painter = r ? std::make_unique<ScenePainter>(*r) : nullptr;
            if (!Shoot(r, painter.get(), o.screenshot)) status = 1;
        }
        report();
        return status;
    }

    SdlWindow::Options wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.icon = o.icon;
    // A scripted run (a frame count) must not stall when a window manager moves the focus.
    wo.pauseOnFocusLoss = o.frames <= 0;
    // On the heap because the browser build hands the loop over and it must outlive this call.
    auto loop = std::make_unique<WindowLoop>(o);
    loop->window = SdlWindow::Open(wo);
    if (!loop->window) return 2;  // nowhere to show the game: the environment, as a bad option is
    loop->painter = std::make_unique<ScenePainter>(*loop->window->renderer());
    loop->stats = stats;
    const bool vsync = loop->window->vsync();
    // Without vsync, no faster than the display (a little slack for the wake-up's jitter).
    loop->minDrawGap = vsync ? 0 : loop->window->refreshInterval() * 0.9;
    // Starting the clock here keeps the time spent opening the window out of the first backlog.
    loop->last = loop->window->Seconds();
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: one call per animation frame, never returning here.
    RunInBrowser(std::move(loop));
    return 0;
#else
    while (loop->Frame()) {
    }
    if (o.stats) std::fputs(loop->stats.Report().c_str(), stderr);
    return loop->status;
#endif
}

WindowLoop::~WindowLoop() {
    painter.reset();  // before the window whose renderer it draws with
    window.reset();
}

bool WindowLoop::Frame() {
    if (gQuit || !window->PollEvents()) return false;
    auto step = [this] {
        const double t0 = WallSeconds();
        const bool more = StepOnce();
        stats.AddStep(WallSeconds() - t0);
        return more;
    };
    if (o.controls) o.controls(Input::TakeFed());
    const double speed = o.speed ? std::max(0.0, o.speed()) : 1.0;
    // The cast drops the fraction: speed 2.5 allows twice the usual steps per draw, and speeds
    // below 1 still allow the usual number.
    const int maxSteps = App::MAX_STEPS_PER_DRAW * std::max(1, static_cast<int>(speed));
    const double now = window->Seconds();
    // The backlog is in game seconds: 0.01 real seconds at speed 2 add 0.02. The cap discards time
    // from a long stall instead of replaying it.
    backlog = std::min(backlog + (now - last) * speed, App::MAX_BACKLOG * std::max(1.0, speed));
    last = now;
    if (window->suspended()) {
        // `last` has already moved on, so clearing the backlog means no catching up after a
        // suspension.
        backlog = 0;
        window->Idle();
        return true;
    }
    int steps = 0;
    bool done = false;
    while (backlog >= Time::kStep && steps < maxSteps) {
        backlog -= Time::kStep;
        ++steps;
        if (!step() || (o.frames > 0 && gFrames >= o.frames)) {
            done = true;
            break;
        }
        // Events that arrived meanwhile are fed before the next step.
        if (steps < maxSteps && backlog >= Time::kStep && !window->PollEvents()) {
            done = true;
            break;
        }
        if (o.controls) o.controls(Input::TakeFed());
    }
    // At the step limit, keep at most one step of debt; a slow machine then slows the game instead
    // of falling ever further behind.
    if (steps == maxSteps) backlog = std::min(backlog, Time::kStep);
    if (!SceneManager::hasScene()) return false;
    if (done && !o.screenshot.empty()) {
        if (!Shoot(window->renderer(), painter.get(), o.screenshot)) status = 1;
        return false;
    }
    // TakeRedraw comes first so that it is called even when `dirty` is already set. `dirty` stays
    // set across frames while the draw gap holds a picture back.
    dirty = window->TakeRedraw() || dirty || steps > 0;
    const double t0 = window->Seconds();
    if (dirty && (done || lastDraw < 0 || t0 - lastDraw >= minDrawGap)) {
        const double w0 = WallSeconds();
        painter->Draw(SceneManager::scene());
        window->Present();
        // Read after Present, so the gap runs from the end of one draw.
        lastDraw = window->Seconds();
        const double w1 = WallSeconds();
        stats.AddDraw(w1 - w0, w1);
        dirty = false;
    }
    if (done) return false;
#ifndef __EMSCRIPTEN__
    // Sleep until the next step is due or the pending frame may be drawn: input is read
    // at each step, so nothing arrives later for it. (The browser calls once per display frame.)
    const double untilStep = speed > 0 ? (Time::kStep - backlog) / speed : Time::kStep;
    // Time already spent on this frame's steps and drawing comes off the wait. At speed 2, a
    // backlog 0.01 short of a step is due in 0.005 real seconds; at speed 0 the wait is based on
    // one step, so the loop keeps polling.
    double wait = untilStep - (window->Seconds() - last);
    if (dirty) wait = std::min(wait, lastDraw + minDrawGap - window->Seconds());
    if (wait > 0) window->WaitEvents(wait);
#endif
    return true;
}

}  // namespace engine
