#pragma once
// The "+N" that floats up from an explosion and fades; the level flow's tween drives the fade.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SpriteText;

class BonusText : public engine::Component {
public:
    /// The child letterings; the first shows `text`, the first two fade.
    std::vector<engine::Ref<SpriteText>> textMeshs;
    std::string text;

    void OnUpdate(float alpha);
    void OnAnimationComplete();

    void Start() override;
};
