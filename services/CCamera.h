#pragma once
// Fits an orthographic camera to the screen so that a design rectangle always stays in view,
// within the narrowest and widest accepted aspect ratios, and refits when the screen changes.
// Lengths are in interface pixels (100 per world unit); `width`/`height` are half-extents in
// world units.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "services/Event.h"

namespace engine {
class Camera;
}

/// The scene's choice of rectangles (data/scenes/camera.json).
struct CCameraSettings {
    bool landscape = false;
    float minWidth = 720, minHeight = 1280;
    float maxWidth = 720, maxHeight = 1560;
};

class CCamera : public engine::Component {
public:
    using Settings = CCameraSettings;
    /// Reads the entry `name` of data/scenes/camera.json; a missing or broken entry gives the
    /// defaults above with one line on stderr.
    static Settings LoadSettings(const std::string& name);

    explicit CCamera(Settings s = {});

    bool landscape;
    float minWidth, minHeight, maxWidth, maxHeight;
    float virtualWidth = 0, virtualHeight = 0;
    int screenWidth = 0, screenHeight = 0;
    float aspect = 0;
    engine::Ref<engine::Camera> cam;
    bool matchWidth = false;
    float minAspect = 0, maxAspect = 0;
    /// Raised after every fitting.
    Event<> onScreenSizeChanged;

    /// Half-width and half-height, in world units, of what a camera fitted by `s` shows of a
    /// screen `screenW` x `screenH` (the whole screen, not only the design rectangle).
    static engine::Vector2 VisibleHalfSize(const Settings& s, float screenW, float screenH);

    float GetWidth() const { return width; }
    float GetHeight() const { return height; }
    /// Fits now.
    void UpdateCamera();

    void Awake() override;
    void Update() override;

protected:
    float width = 0, height = 0;
};
