#include "ui/screens/MapScroller.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/MapController.h"

bool MapScroller::MoveBy(float dy) {
    if (!map || !map->content) return false;
    map->scrolledByHand = true;
    auto p = map->content->anchoredPosition();
    const float to = map->ClampScroll(p.y + dy);
    map->content->SetAnchoredPosition({p.x, to});
    return std::abs(to - (p.y + dy)) < 0.01f;
}

void MapScroller::OnPointerDown(const engine::PointerEventData&) { velocity_ = 0; }

void MapScroller::OnBeginDrag(const engine::PointerEventData&) {
    dragging_ = true;
    velocity_ = 0;
}

void MapScroller::OnDrag(const engine::PointerEventData& e) {
    // Screen pixels to interface pixels; the screen's y grows downward.
    const float dy = -e.delta.y * 1280.f / std::max(1, engine::Screen::height());
    MoveBy(dy);
    // The flick's speed: the last few frames' moves, smoothed so one jerky frame does not fling.
    const float dt = std::max(engine::Time::deltaTime(), 1e-3f);
    velocity_ = 0.6f * velocity_ + 0.4f * (dy / dt);
}

void MapScroller::OnEndDrag(const engine::PointerEventData&) { dragging_ = false; }

void MapScroller::Update() {
    if (dragging_ || velocity_ == 0) return;
    const float dt = engine::Time::deltaTime();
    if (!MoveBy(velocity_ * dt)) {
        velocity_ = 0;  // an end of the map stops the glide
        return;
    }
    velocity_ *= std::pow(keepPerSecond, dt);
    if (std::abs(velocity_) < 20) velocity_ = 0;
}
