#include "ui/screens/MapScroller.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "ui/screens/DialogController.h"

void MapScroller::Update() {
    using engine::Input;
    if (DialogController::AnyDialogShowing()) {
        dragging_ = false;
        return;
    }
    float y = Input::pointerPosition().y;
    if (Input::pointerPressed()) {
        dragging_ = true;
        lastY_ = y;
    }
    if (!Input::pointerHeld()) dragging_ = false;
    if (!dragging_) return;
    float dy = (lastY_ - y) * 1280.f / std::max(1, engine::Screen::height());  // screen y grows down
    lastY_ = y;
    auto p = transform().localPosition();
    float anchored = std::clamp(p.y * 100 + dy * -1.f, std::min(0.f, 1280 - contentHeight), 0.f);
    transform().SetLocalPosition({p.x, anchored / 100, p.z});
}
