#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"

namespace engine {

/// Draws a sprite in world space at its object's transform. Farther objects (larger z) are
/// drawn first; equal depths are ordered by sortingOrder, then by creation.
class SpriteRenderer : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    /// Size in world units before the transform's scale; zero means the sprite's design size / 100.
    Vector2 size{0, 0};
    int sortingOrder = 0;
    bool flipX = false;
    /// Drawn unturned whatever its transform's rotation: a lit picture keeps its light where it is.
    bool upright = false;
    /// 0..1 of the sprite shown from the left (progress bars, wipes).
    float fillAmount = 1;

    Vector2 worldSize() const;
};

/// An orthographic camera looking down +z. The main camera is the first active one tagged
/// "MainCamera" (or any camera when none is tagged).
class Camera : public Component {
public:
    /// Half of the visible height, in world units.
    float orthographicSize = 6.4f;
    Color backgroundColor{0.1f, 0.1f, 0.15f, 1};
    /// Moves the world sprites this camera draws by this much (world units) without moving the
    /// camera: a shake that leaves the pointer's world point, and the interface, where they are.
    /// The sprites move by this rounded to whole pixels.
    Vector3 drawShift{};

    static Camera* main();
    float aspect() const;  // width / height of the screen
    /// Screen pixels (origin top-left) to world (z of the camera plane = 0).
    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 WorldToScreenPoint(Vector3 world) const;
    /// Device pixels per world unit.
    float pixelsPerUnit() const;

    Camera();
};

}  // namespace engine
