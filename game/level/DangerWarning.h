#pragma once
// The danger warning: as a chain's front nears its hole the hole glows red and pulses, faster
// and brighter the closer the front, and a warning beat sounds at the same pace.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class SpriteRenderer;
}

class DangerWarning : public engine::Component {
public:
    /// Path length (world units) before the hole inside which the warning starts.
    static constexpr float NEAR_DISTANCE = 4.5f;
    /// Seconds between beats far from the hole and right at it.
    static constexpr float SLOW_BEAT = 0.9f, FAST_BEAT = 0.28f;

    /// 0 (far or nothing on the path) to 1 (at the hole) for a front `distance` from the end.
    static float Level(float distance);

    /// The highest danger over every path in the last frame.
    float level() const { return level_; }
    int beats() const { return beats_; }

    void Update() override;

    struct Glow {
        engine::Ref<engine::SpriteRenderer> sprite;
        float phase = 0;
    };
private:
    std::vector<Glow> glows_;
    float level_ = 0, sinceBeat_ = 0;
    int beats_ = 0;
    Glow* GlowAt(engine::Vector3 hole, size_t index);
};
