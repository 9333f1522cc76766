#pragma once
// The flattened UI of a scene in drawing order (bottom first): root canvases by sortingOrder then
// creation, each tree depth first with children in sibling order. Drawing walks it forwards and
// hit tests walk it backwards, so both agree on what is on top.
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Scene;
class Graphic;
class Canvas;
class Camera;

struct UIItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    float groupAlpha = 1;       // product of the CanvasGroups above
    bool blocksRaycasts = true; // every CanvasGroup above blocks
    Color tint = Color::white();  // product of the drawTints above and on the element
    // Display map of the press feedback: drawn point = scale * p + offset (world units).
    float scale = 1;
    Vector3 offset{};
};

std::vector<UIItem> CollectUI(Scene& scene);

/// Screen pixels (origin top-left) to world for a canvas's camera; with no camera, a default
/// orthographic camera at the origin showing 12.8 world units of height.
Vector3 UIScreenToWorld(const Camera* cam, Vector2 screen);
Vector2 UIWorldToScreen(const Camera* cam, Vector3 world);
/// Device pixels per world unit for that camera.
float UIPixelsPerUnit(const Camera* cam);

}  // namespace engine
