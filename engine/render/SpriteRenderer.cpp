/*
 * Sizes sprites in world units, chooses the main camera, and converts points between screen pixels
 * and world units. Cameras join one shared list on construction; main() prunes dead entries before
 * choosing. Both conversions scale by pixelsPerUnit() around the screen's centre.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"

#include <vector>

namespace engine {

Vector2 SpriteRenderer::worldSize() const {
    Vector2 s = size;
    // One zero axis replaces both: size {2, 0} on a 300 by 100 sprite gives {3, 1}.
    if ((s.x == 0 || s.y == 0) && sprite) s = {sprite->designWidth / 100.f, sprite->designHeight / 100.f};
    Vector3 ls = transform().lossyScale();
    return {s.x * ls.x, s.y * ls.y};
}

namespace {
// Live cameras in creation order, so finding the main one never scans every object.
std::vector<Ref<Camera>>& Cameras() {
    static std::vector<Ref<Camera>> all;
    return all;
}
}  // namespace

Camera::Camera() { Cameras().push_back(Ref<Camera>(*this)); }

Camera* Camera::main() {
    if (!Scene::hasCurrent()) return nullptr;
    Scene& sc = Scene::current();
    auto& all = Cameras();
    // Must precede the loop, which dereferences each entry unchecked.
    std::erase_if(all, [](const Ref<Camera>& c) { return !c; });
    Camera* any = nullptr;
    for (auto& r : all) {
        Camera* c = r.get();
        // Unattached (still being built) or inactive cameras never count.
        if (!c->isActiveAndEnabled() || &c->scene() != &sc || c->gameObject().destroying()) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        // Remembers the earliest eligible camera while the search for a tagged one goes on.
        if (!any) any = c;
    }
    return any;
}

float Camera::aspect() const {
    return Screen::height() > 0 ? static_cast<float>(Screen::width()) / Screen::height() : 1.f;
}

float Camera::pixelsPerUnit() const {
    // At the default 6.4, a 1280-pixel-high screen gives 1280 / 12.8 = 100.
    return orthographicSize > 0 ? Screen::height() / (2 * orthographicSize) : 1.f;
}

Vector3 Camera::ScreenToWorldPoint(Vector2 p) const {
    float ppu = pixelsPerUnit();
    Vector3 c = transform().position();
    // Screen y grows downward, world y upward, hence the minus.
    return {c.x + (p.x - Screen::width() * 0.5f) / ppu, c.y - (p.y - Screen::height() * 0.5f) / ppu, 0};
}

Vector2 Camera::WorldToScreenPoint(Vector3 w) const {
    float ppu = pixelsPerUnit();
    Vector3 c = transform().position();
    return {(w.x - c.x) * ppu + Screen::width() * 0.5f, Screen::height() * 0.5f - (w.y - c.y) * ppu};
}

}  // namespace engine
