#pragma once
// The "+N" that floats up from an explosion and fades; the level flow's tween drives the fade.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Text;
}

class BonusText : public engine::Component {
public:
    /// The child texts; the first shows `text`, the first two fade.
    std::vector<engine::Ref<engine::Text>> textMeshs;
    std::string text;
    /// How far the text floats up, over a second, after it appears (world units).
    float rise = 0;

    void OnUpdate(float alpha);
    void OnAnimationComplete();

    void Start() override;

    /// Where a text of half size `half` placed at `at` must appear so that it, and its rise,
    /// stay inside a view of half size `view` centred on `centre`.
    static engine::Vector3 InsideView(engine::Vector3 at, engine::Vector2 half, float rise, engine::Vector2 centre,
                                      engine::Vector2 view);
};
