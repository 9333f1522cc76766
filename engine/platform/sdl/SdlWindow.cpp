/*
 * Opens the SDL window, translates its events into pointer, key and pause calls, and keeps Screen
 * in step with the drawable size. Open builds the object in stages, and the destructor undoes
 * whatever stages were reached. After that the loop polls events, asks whether a redraw is due,
 * draws through the renderer and presents. Pointer positions are converted to Screen pixels before
 * they reach Input, whether they came from a mouse or a finger.
 */
#include "engine/platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/render/ArtBuilder.h"
#include "engine/render/SdlRenderer.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebPage.h"
#endif

namespace engine {

namespace {

Key KeyOf(SDL_Scancode sc) {
    switch (sc) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: return Key::Back;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_F11: return Key::F11;
        default: return Key::Other;
    }
}

// Drivers that draw nowhere a person can see.
bool Invisible(const std::string& driver) { return driver == "offscreen" || driver == "dummy" || driver == "evdev"; }

}  // namespace

// Starts video just to see which driver SDL picks, then shuts it down again on both outcomes, so
// each successful init here has its matching quit and the caller starts from a clean count.
bool SdlWindow::ProbeDisplay() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "glimmerpop: no display available (%s); run with --headless to play without a window\n",
                     SDL_GetError());
        return false;
    }
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string driver = current ? current : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // An invisible driver passes only when the environment names it, in any letter case:
    // SDL_VIDEODRIVER=dummy with the dummy driver running is accepted, while an unset variable
    // with the offscreen driver is refused.
    const bool chosen = asked && SDL_strcasecmp(asked, driver.c_str()) == 0;
    if (Invisible(driver) && !chosen) {
        std::fprintf(stderr,
                     "glimmerpop: no display found (no X11 or Wayland session; SDL fell back to its invisible "
                     "'%s' driver); start the game from a desktop session, or run with --headless\n",
                     driver.c_str());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return true;
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const Options& o) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Touches arrive as finger events; SDL's mouse copies of them are dropped below.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // This second init is the one the window lives on; the destructor holds its matching quit. The
    // hints above are set before it.
    if (!ProbeDisplay() || SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return nullptr;
    // From here on an early return destroys w, which releases the window if there is one and quits
    // the subsystems.
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->pauseOnFocusLoss_ = o.pauseOnFocusLoss;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#ifdef __EMSCRIPTEN__
    // Without WebGL SDL draws into a surface of the page's CSS pixels, however many device pixels
    // the canvas has: it filled only a corner of it. At CSS pixels the browser scales it up.
    if (!WebPage::HasWebGL()) flags &= ~SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!w->window_) {
        std::fprintf(stderr, "glimmerpop: cannot open a window (%s); run with --headless\n", SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->window_, 180, 320);
    w->renderer_ = SdlRenderer::ForWindow(w->window_);
    if (!w->renderer_) {
        std::fprintf(stderr, "glimmerpop: no renderer for the window (%s)\n", SDL_GetError());
        return nullptr;
    }
    if (o.icon) w->SetIcon(o.icon);
    // Gives Screen its size and scale at once, without waiting for the first resize event.
    w->UpdateScreen();
    return w;
}

SdlWindow::~SdlWindow() {
    ArtBuilder::InvalidateTextures();  // textures die before their renderer
    // The renderer draws into the window, so it has to go before the window does.
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::SetIcon(const ArtRecipe& icon) {
    Sprite s;
    s.designWidth = s.designHeight = 64;
    s.recipe = icon;
    int w = 0, h = 0;
    // Density 1 gives one pixel per design unit, so the icon comes out 64 by 64.
    std::vector<uint32_t> px = ArtBuilder::Rasterize(s, 1, w, h);
    // SDL takes straight alpha for icons.
    for (uint32_t& p : px) {
        const uint32_t a = p >> 24;
        // Opaque pixels are the same in both forms, and a zero alpha would divide by zero below.
        if (a == 0 || a == 255) continue;
        // Divides the alpha back out, rounding to nearest: with a = 128 a stored 64 becomes (64 *
        // 255 + 64) / 128 = 128. The cap keeps a channel from spilling into its neighbour when the
        // bytes are packed again.
        auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
        p = (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
    }
    // The surface borrows px's memory, at w * 4 bytes a row, so px must outlive it.
    if (SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_SetWindowIcon(window_, surf);
        SDL_FreeSurface(surf);
    }
}

void SdlWindow::UpdateScreen() {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_->sdl(), &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    // The scale is pixels per window point: a 540 point window with 1080 pixels of output gives 2.
    // A zero width falls back to 1.
    Screen::Set(pw, ph, ww > 0 ? static_cast<float>(pw) / ww : 1.f);
}

void SdlWindow::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    UpdateScreen();
}

bool SdlWindow::PollEvents() {
    SDL_Event e;
    bool running = true;
    // SDL reports the mouse in window points while Input gets pixels: x = 270 in a 540 point
    // window on a 1080 pixel Screen becomes 540. The max guards the division against a zero size.
    auto toPixels = [this](int x, int y) {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        return Vector2{static_cast<float>(x) * Screen::width() / std::max(1, ww),
                       static_cast<float>(y) * Screen::height() / std::max(1, wh)};
    };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            // A quit does not cut the loop short; the rest of the queue is still handled before
            // false is returned.
            case SDL_QUIT: running = false; break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    Input::PointerDown(toPixels(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    Input::PointerUp(toPixels(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) Input::PointerMove(toPixels(e.motion.x, e.motion.y));
                break;
            case SDL_FINGERDOWN:
                // The first finger down owns the pointer until it lifts; the others are ignored
                // meanwhile, and -1 means nobody owns it. Finger positions run from 0 to 1 across
                // the window, so the Screen size alone scales them.
                if (touchFinger_ < 0) {
                    touchFinger_ = e.tfinger.fingerId;
                    Input::PointerDown({e.tfinger.x * Screen::width(), e.tfinger.y * Screen::height()});
                }
                break;
            case SDL_FINGERMOTION:
                if (e.tfinger.fingerId == touchFinger_)
                    Input::PointerMove({e.tfinger.x * Screen::width(), e.tfinger.y * Screen::height()});
                break;
            case SDL_FINGERUP:
                if (e.tfinger.fingerId == touchFinger_) {
                    touchFinger_ = -1;
                    Input::PointerUp({e.tfinger.x * Screen::width(), e.tfinger.y * Screen::height()});
                }
                break;
            case SDL_KEYDOWN:
                // Auto-repeat is dropped, so a held key is one press, and holding F11 does not
                // flip the screen back and forth.
                if (e.key.repeat) break;
                if (e.key.keysym.scancode == SDL_SCANCODE_F11) ToggleFullscreen();
                Input::KeyPress(KeyOf(e.key.keysym.scancode));
                break;
            case SDL_KEYUP: Input::KeyRelease(KeyOf(e.key.keysym.scancode)); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreen();
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                    redraw_ = true;
                // suspended_ keeps pause and resume in pairs: a second loss sends nothing, and a
                // gain without an earlier pause sends nothing either, which also covers
                // pauseOnFocusLoss_ being off.
                if (pauseOnFocusLoss_ && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !suspended_) {
                    suspended_ = true;
                    App::SendPause(true);
                }
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && suspended_) {
                    suspended_ = false;
                    App::SendPause(false);
                }
                break;
            default: break;
        }
    }
    return running;
}

Renderer* SdlWindow::renderer() { return renderer_.get(); }

void SdlWindow::Present() { renderer_->Present(); }

double SdlWindow::Seconds() { return static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency(); }

// The null event leaves whatever arrives in the queue for the next PollEvents. The wait ends after
// 50 ms at the latest.
void SdlWindow::Idle() { SDL_WaitEventTimeout(nullptr, 50); }

// Reads and clears in one step; the flag starts out true, so the first call reports a redraw.
bool SdlWindow::TakeRedraw() { return std::exchange(redraw_, false); }

bool SdlWindow::vsync() const { return renderer_->vsync(); }

double SdlWindow::refreshInterval() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // SDL gives a refresh rate of 0 when it is unknown, hence the check before dividing; that case
    // and failed queries use 1/60 s.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return 1.0 / mode.refresh_rate;
    return 1.0 / 60;
}

// The cast cuts fractions off: 0.0167 s sleeps 16 ms, and 0.0003 s or a negative value sleeps 1
// ms.
void SdlWindow::WaitEvents(double seconds) {
    // A plain sleep: the events wait in SDL's queue for the next step, which reads input only
    // then anyway. (Without a native wait, SDL_WaitEventTimeout polls every millisecond.) Whole
    // milliseconds, at least one: a little late is caught up by the next step.
    SDL_Delay(static_cast<Uint32>(std::max(1, static_cast<int>(seconds * 1000))));
}

}  // namespace engine
