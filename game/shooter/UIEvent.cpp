/*
 * Turns the pointer state into callbacks for one disc in the world. Dispatch finds the pointer
 * through the main camera, tests it with Contains and remembers in pressedOnMe_ that a press began
 * here, so drag and release still arrive after the pointer leaves the disc.
 */
#include "game/shooter/UIEvent.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"

UIEvent* UIEvent::instance = nullptr;

bool UIEvent::Contains(engine::Vector3 world) const {
    engine::Vector3 c = transform().position();
    float dx = world.x - c.x, dy = world.y - c.y;
    return dx * dx + dy * dy <= radius * radius;
}

void UIEvent::Dispatch() {
    if (engine::Time::frameCount() == lastFrame_) return;
    lastFrame_ = engine::Time::frameCount();
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    using engine::Input;
    engine::Vector2 screen = Input::pointerPosition();
    bool over = Contains(cam->ScreenToWorldPoint(screen));
    // An interface element above the area (a dialog, its dimmed backdrop) takes the press.
    if (Input::pointerPressed() && over && !engine::EventSystem::IsPointerOverUI()) {
        pressedOnMe_ = true;
        if (onMouseDown) onMouseDown();
    }
    if (pressedOnMe_ && Input::pointerDragged() && onMouseDrag) onMouseDrag();
    // Not being held also ends a press whose release frame never got this far, for instance
    // because no main camera existed.
    if (pressedOnMe_ && (Input::pointerReleased() || !Input::pointerHeld())) {
        pressedOnMe_ = false;
        if (onMouseUp) onMouseUp();
        // A click needs both ends of the press on the disc.
        if (over && onPointerClick) onPointerClick(screen);
    }
}
