/*
 * Each Canvas adds a reference to itself to a process-wide registry when constructed and does not
 * take it out again. AllOf prunes the dead references before picking one scene's canvases, so the
 * list shrinks only when it is queried.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> all;
    return all;
}
}  // namespace

std::vector<Canvas*> Canvas::AllOf(const Scene& scene) {
    auto& all = Registry();
    // Must run before the loop, which uses each pointer without a null check; the survivors keep
    // their creation order.
    std::erase_if(all, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*> out;
    for (auto& r : all) {
        Canvas* c = r.get();
        if (c->isActiveAndEnabled() && &c->scene() == &scene && !c->gameObject().destroying()) out.push_back(c);
    }
    return out;
}

Canvas::Canvas() { Registry().push_back(Ref<Canvas>(*this)); }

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
