#pragma once
// Pointer routing for the UI. Each frame, at the very start (the input phase), the scene calls
// Process: the top-most raycast target under the pointer gets the enter/exit, down, up, click and
// drag events of that frame. Later canvases (sortingOrder, then creation) and later siblings are
// on top.
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Scene;
class Graphic;
class GameObject;
class Canvas;

/// One raycast-target Graphic under a point, top-most first.
struct RaycastResult {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Vector3 worldPosition;
};

class EventSystem {
public:
    /// The pointer is over a raycast target of some canvas (e.g. a shooter skips such touches).
    static bool IsPointerOverUI();
    /// Every raycast target under the screen point, top-most first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screen);
    /// The object of the top-most raycast target under the screen point, or null.
    static GameObject* Raycast(Vector2 screen);
    /// The object that took the current press, or null.
    static GameObject* pressedObject();

    /// The input phase of one frame (called by Scene::Step).
    static void Process(Scene& scene);
    /// Forgets the press, hover and drag state (new runs and tests).
    static void Reset();
    /// How far (screen pixels) a press must move before it becomes a drag: 1.2 % of the
    /// screen's shorter side, at least 6. Below it a press and release is a tap.
    static float DragThreshold();
    /// False stops all routing (e.g. while a screen fader covers the screen).
    static inline bool enabled = true;
};

}  // namespace engine
