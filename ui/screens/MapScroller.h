#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

class MapController;

/// Drags the map's content up and down, never past either end. It sits on the view behind the
/// level buttons, so a drag that starts on a button scrolls too.
class MapScroller : public engine::Component, public engine::IDragHandler {
public:
    engine::Ref<MapController> map;
    void OnDrag(const engine::PointerEventData& e) override;
};
