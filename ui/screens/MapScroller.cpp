#include "ui/screens/MapScroller.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/MapController.h"

void MapScroller::OnDrag(const engine::PointerEventData& e) {
    if (!map || !map->content) return;
    // Screen pixels to interface pixels; the screen's y grows downward.
    map->scrolledByHand = true;
    const float dy = -e.delta.y * 1280.f / std::max(1, engine::Screen::height());
    auto p = map->content->anchoredPosition();
    map->content->SetAnchoredPosition({p.x, map->ClampScroll(p.y + dy)});
}
