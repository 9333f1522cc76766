/*
 * Supplies a screen size, a clock and, on first request, an offscreen renderer.
 */
#include "engine/platform/headless/HeadlessBackend.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>

#include "engine/input/Input.h"
#include "engine/render/ArtBuilder.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

HeadlessBackend::HeadlessBackend(int width, int height) : width_(width), height_(height) {
    Screen::Set(width, height, 1);
}

HeadlessBackend::~HeadlessBackend() {
    // Cached sprites hold textures of this renderer, so those go first.
    ArtBuilder::InvalidateTextures();
    renderer_.reset();
}

Renderer* HeadlessBackend::renderer() {
    if (!tried_) {
        // Set before the attempt, so a failure is remembered: later calls return null without
        // retrying or printing again.
        tried_ = true;
        renderer_ = SdlRenderer::Offscreen(width_, height_);
        if (!renderer_) std::fprintf(stderr, "glimmerpop: cannot draw offscreen (%s)\n", SDL_GetError());
    }
    return renderer_.get();
}

double HeadlessBackend::Seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine
