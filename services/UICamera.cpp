/*
 * Publishes the interface camera through a shared reference and answers how far the view reaches
 * from its centre, falling back to the main camera and, without one, to the design size.
 */
#include "services/UICamera.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"

void UICamera::Awake() {
    instance = engine::Ref<UICamera>(this);
    CCamera::Awake();
}

float UICamera::VisibleHalfWidth() {
    if (instance) return instance->GetWidth();
    engine::Camera* c = engine::Camera::main();
    return c ? c->orthographicSize * c->aspect() : engine::Canvas::DESIGN_WIDTH / 200;
}

float UICamera::VisibleHalfHeight() {
    if (instance) return instance->GetHeight();
    engine::Camera* c = engine::Camera::main();
    return c ? c->orthographicSize : engine::Canvas::DESIGN_HEIGHT / 200;
}
