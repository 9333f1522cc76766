#pragma once
// The "+N" that floats up from an explosion and fades; the level flow's tween drives the fade.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class BonusText : public engine::Component {
public:
    /// The child texts; the first shows `text`, the first two fade.
    std::vector<engine::Ref<engine::Text>> textMeshs;
    std::string text;

    void OnUpdate(float alpha);
    void OnAnimationComplete();

    void Start() override;
};
