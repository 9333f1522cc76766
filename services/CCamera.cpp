/*
 * Computes an orthographic size from the screen's shape and the configured rectangles, and applies
 * it to the camera on the same object. FitCamera holds the calculation and keeps no state, so
 * VisibleHalfSize can answer for a screen without a live component. Awake finds the camera and
 * fits once; Update then compares the screen size with the last one recorded and refits on a
 * difference. Each completed fitting refreshes the public fields and raises the event.
 */
#include "services/CCamera.h"

#include <algorithm>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/DataDir.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"

CCamera::Settings CCamera::LoadSettings(const std::string& name) {
    Settings s;
    const std::string path = engine::DataPath("scenes/camera.json");
    try {
        auto j = nlohmann::json::parse(engine::ReadTextFile(path)).at(name);
        // A field absent from the entry keeps its default, while a value of the wrong type or a
        // size of 0 or less throws and discards the whole entry.
        s.landscape = j.value("landscape", s.landscape);
        s.minWidth = j.value("minWidth", s.minWidth);
        s.minHeight = j.value("minHeight", s.minHeight);
        s.maxWidth = j.value("maxWidth", s.maxWidth);
        s.maxHeight = j.value("maxHeight", s.maxHeight);
        if (s.minWidth <= 0 || s.minHeight <= 0 || s.maxWidth <= 0 || s.maxHeight <= 0)
            throw std::invalid_argument("every width and height must be above 0");
    } catch (const std::exception& e) {
        std::cerr << path << ": camera \"" << name << "\" unusable (" << e.what() << "); using 720 x 1280 portrait.\n";
        return Settings{};
    }
    return s;
}

CCamera::CCamera(Settings s)
    : landscape(s.landscape), minWidth(s.minWidth), minHeight(s.minHeight), maxWidth(s.maxWidth), maxHeight(s.maxHeight) {}

namespace {

struct Fit {
    float width, height, size, aspect;
};

// The one fitting rule: the design rectangle stays in view within the accepted aspects; past
// them the camera shows more of the world across the screen's longer side.
Fit FitCamera(const CCameraSettings& s, float w, float h) {
    const bool matchWidth = s.minWidth == s.maxWidth;
    float minAspect, maxAspect;
    if (!s.landscape) {
        // Portrait aspects are height over width, landscape ones width over height. The default
        // settings give 1280 / 720 = 1.78 and 1560 / 720 = 2.17.
        minAspect = s.minHeight / std::max(s.minWidth, s.maxWidth);
        maxAspect = s.maxHeight / std::min(s.minWidth, s.maxWidth);
    } else {
        minAspect = s.minWidth / std::min(s.minHeight, s.maxHeight);
        maxAspect = s.maxWidth / std::max(s.minHeight, s.maxHeight);
    }
    Fit f{};
    f.aspect = s.landscape ? w / h : h / w;
    // Settings can put the two limits in either order, and std::clamp requires the lower one
    // first.
    const float c = std::clamp(f.aspect, std::min(minAspect, maxAspect), std::max(minAspect, maxAspect));
    if (!s.landscape) {
        if (matchWidth) {
            // Dividing by 200 turns a full length in pixels into a half-extent in world units: 720
            // becomes 3.6.
            f.width = s.minWidth / 200.f;
            f.height = c * f.width;
        } else {
            f.height = s.minHeight / 200.f;
            f.width = f.height / c;
        }
        // From maxAspect on, the half-width is held and the view grows taller: the defaults on a
        // 1080 x 2520 screen, aspect 2.33, give 2.33 * 3.6 = 8.4, where the clamped height is 7.8.
        f.size = f.aspect < maxAspect ? f.height : f.aspect * f.width;
    } else {
        if (matchWidth) {
            f.width = s.minWidth / 200.f;
            f.height = f.width / c;
        } else {
            f.height = s.minHeight / 200.f;
            f.width = c * f.height;
        }
        // On a screen squarer than minAspect the size comes from the width, so the sides are not
        // cut off.
        f.size = f.aspect < minAspect ? f.width / f.aspect : f.height;
    }
    return f;
}

}  // namespace

engine::Vector2 CCamera::VisibleHalfSize(const Settings& s, float screenW, float screenH) {
    const Fit f = FitCamera(s, screenW, screenH);
    const float half = f.size;  // orthographic size: half the view's height
    return {half * screenW / screenH, half};
}

void CCamera::Awake() {
    cam = engine::Ref<engine::Camera>(gameObject().GetComponent<engine::Camera>());
    if (!cam)
        throw std::logic_error("CCamera needs an engine::Camera on the same object; add the Camera first.");
    // These repeat FitCamera's formulas to fill the public fields; the fitting computes its own,
    // so change both together.
    matchWidth = minWidth == maxWidth;
    if (!landscape) {
        minAspect = minHeight / std::max(minWidth, maxWidth);
        maxAspect = maxHeight / std::min(minWidth, maxWidth);
    } else {
        minAspect = minWidth / std::min(minHeight, maxHeight);
        maxAspect = maxWidth / std::max(minHeight, maxHeight);
    }
    UpdateCamera();
}

void CCamera::Update() {
    if (engine::Screen::width() != screenWidth || engine::Screen::height() != screenHeight) UpdateCamera();
}

void CCamera::UpdateCamera() {
    // Recorded before the zero check, so a minimised window does not call for a refit every frame
    // and its return counts as a change.
    screenWidth = engine::Screen::width();
    screenHeight = engine::Screen::height();
    // A zero-sized screen (a minimised window) has no shape to fit; keep the last fitting.
    if (screenWidth <= 0 || screenHeight <= 0) return;
    const Fit f = FitCamera({landscape, minWidth, minHeight, maxWidth, maxHeight}, static_cast<float>(screenWidth),
                            static_cast<float>(screenHeight));
    aspect = f.aspect;
    width = f.width;
    height = f.height;
    if (engine::Camera* camera = cam.get()) camera->orthographicSize = f.size;
    virtualHeight = f.size * 200.f;
    // The aspect is inverted in portrait, hence the division: with the defaults, 1080 x 1920 gives
    // 1280 / 1.78 = 720.
    virtualWidth = landscape ? virtualHeight * aspect : virtualHeight / aspect;
    // Raised last, so that listeners read the new sizes.
    onScreenSizeChanged.Raise();
}
