#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class Camera;
class Scene;

/// Root of a UI tree. Its rectangle is the design rectangle, 720 × 1280 interface pixels, unless
/// resized (the game's canvas fitter does that). The canvas sits in world space like any object
/// and is drawn through `worldCamera` (the main camera when unset), after all world sprites.
/// Canvases draw and take the pointer in sortingOrder, then in creation order: later is on top.
/// A Canvas below another Canvas is only a container of its parent's tree.
class Canvas : public Component {
public:
    static constexpr float DESIGN_WIDTH = 720;
    static constexpr float DESIGN_HEIGHT = 1280;

    int sortingOrder = 0;
    Ref<Camera> worldCamera;

    /// The camera used to draw and hit-test this canvas, or null (then a default camera at the
    /// origin showing 12.8 world units of height stands in).
    Camera* camera() const;
    bool isRootCanvas() const;
    /// The live canvases of `scene`, in creation order (no scan over every object).
    static std::vector<Canvas*> AllOf(const Scene& scene);

    Canvas();
    void Awake() override;
};

/// Fades and blocks a whole subtree: alpha multiplies every Graphic below; a group that is not
/// interactable disables the Buttons and Toggles below; one that does not block raycasts lets the
/// pointer through.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
