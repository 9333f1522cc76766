// The browser's side of the windowed loop: animation frames drive WindowLoop::Frame, the page
// reports its visibility (hidden = application pause, the saves flushed) and the back gesture.
#include <emscripten.h>

#include <cstdio>
#include <memory>

#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/platform/WindowLoop.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/platform/web/WebPage.h"
#include "engine/render/ScenePainter.h"

namespace engine {

namespace {

std::unique_ptr<WindowLoop>& Loop() {
    static std::unique_ptr<WindowLoop> loop;
    return loop;
}

bool gHidden = false;

void OneFrame() {
    auto& loop = Loop();
    if (!loop || gHidden) return;
    if (!loop->Frame()) {
        const int status = loop->status;
        loop.reset();
        emscripten_cancel_main_loop();
        WebPage::Ended(status);
    }
}

}  // namespace

void RunInBrowser(std::unique_ptr<WindowLoop> loop) {
    Loop() = std::move(loop);
    WebPage::Started();
    // 0 frames per second: the browser's own animation frames; true: main() does not go on.
    emscripten_set_main_loop(OneFrame, 0, true);
}

}  // namespace engine

extern "C" {

/// The page went hidden (1) or visible again (0): an application pause, as a phone app gets.
EMSCRIPTEN_KEEPALIVE void gp_web_visibility(int hidden) {
    if ((hidden != 0) == engine::gHidden) return;
    engine::gHidden = hidden != 0;
    engine::App::SendPause(engine::gHidden);
    // The clock restarts where it stopped: no backlog of the hidden time is stepped.
    if (auto& loop = engine::Loop(); loop && loop->window && !engine::gHidden) {
        loop->backlog = 0;
        loop->last = loop->window->Seconds();
    }
}

/// The browser's back gesture: the game's back key.
EMSCRIPTEN_KEEPALIVE void gp_web_back() {
    engine::Input::KeyPress(engine::Key::Back);
    engine::Input::KeyRelease(engine::Key::Back);
}

}
