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

void CCamera::Awake() {
    cam = engine::Ref<engine::Camera>(gameObject().GetComponent<engine::Camera>());
    if (!cam)
        throw std::logic_error("CCamera needs an engine::Camera on the same object; add the Camera first.");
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
    screenWidth = engine::Screen::width();
    screenHeight = engine::Screen::height();
    // A zero-sized screen (a minimised window) has no shape to fit; keep the last fitting.
    if (screenWidth <= 0 || screenHeight <= 0) return;
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    aspect = landscape ? w / h : h / w;
    const float c = std::clamp(aspect, std::min(minAspect, maxAspect), std::max(minAspect, maxAspect));
    float size;
    if (!landscape) {
        if (matchWidth) {
            width = minWidth / 200.f;
            height = c * width;
        } else {
            height = minHeight / 200.f;
            width = height / c;
        }
        size = aspect < maxAspect ? height : aspect * width;
    } else {
        if (matchWidth) {
            width = minWidth / 200.f;
            height = width / c;
        } else {
            height = minHeight / 200.f;
            width = c * height;
        }
        size = aspect < minAspect ? width / aspect : height;
    }
    if (engine::Camera* camera = cam.get()) camera->orthographicSize = size;
    virtualHeight = size * 200.f;
    virtualWidth = landscape ? virtualHeight * aspect : virtualHeight / aspect;
    onScreenSizeChanged.Raise();
}
