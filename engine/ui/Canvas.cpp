#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Canvas::Awake() {
    RectTransform& r = RectTransform::Of(gameObject());
    r.SetSize(DESIGN_WIDTH, DESIGN_HEIGHT);
}

Camera* Canvas::camera() const {
    if (Camera* c = worldCamera.get()) return c;
    return Camera::main();
}

bool Canvas::isRootCanvas() const {
    for (Transform* p = transform().parent(); p; p = p->parent()) {
        if (p->gameObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

}  // namespace engine
