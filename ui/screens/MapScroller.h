#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

class MapController;

/// Drags the map's content up and down, never past either end, and lets it glide on after a
/// flick, slowing down smoothly. It sits on the view behind the level buttons, so a drag that
/// starts on a button scrolls too; a new touch stops the glide.
class MapScroller : public engine::Component,
                    public engine::IDragHandler,
                    public engine::IBeginDragHandler,
                    public engine::IEndDragHandler,
                    public engine::IPointerDownHandler {
public:
    engine::Ref<MapController> map;
    /// Share of the glide's speed kept after one second.
    float keepPerSecond = 0.06f;

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnBeginDrag(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;
    void OnEndDrag(const engine::PointerEventData& e) override;
    void Update() override;

    /// Interface px per second the content is gliding at (0 when still).
    float velocity() const { return velocity_; }

private:
    // Moves the content by `dy` interface px; false when an end of the map stopped it.
    bool MoveBy(float dy);
    float velocity_ = 0;
    bool dragging_ = false;
};
