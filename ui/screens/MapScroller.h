#pragma once
#include "engine/core/Component.h"

/// Drags the map's content up and down, never past either end.
class MapScroller : public engine::Component {
public:
    float contentHeight = 0;
    void Update() override;

private:
    float lastY_ = 0;
    bool dragging_ = false;
};
