#pragma once
// A tappable interface element drawn in the play screen (pause, boosters): a rectangle around
// its object that runs `onClick` on a press and release inside it, and answers whether the
// pointer is over any interface element so that touches on it never fire the cannon.
#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

class HudButton : public engine::Component {
public:
    /// Half the width and height in world units.
    engine::Vector2 halfSize{0.4f, 0.4f};
    std::function<void()> onClick;

    bool Contains(engine::Vector3 world) const;
    /// The pointer is over an active button of the current scene.
    static bool IsPointerOverAny();

    void Update() override;

private:
    bool pressed_ = false;
};
