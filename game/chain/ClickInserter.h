#pragma once
// A stand-in for the cannon while watching a level: a click on a chain ball shoots a ball of the
// current colour into it from just beside the click; the colour cycles after each shot.
#include "engine/core/Component.h"

class ClickInserter : public engine::Component {
public:
    int nextColor = 0;
    void Update() override;
};
