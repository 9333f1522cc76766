#pragma once
// One level on the map: locked, open with its best stars, or the newest open level with a glow.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class GameObject;
}
namespace engine {
class Text;
}

class LevelButton : public engine::Component {
public:
    static inline engine::Ref<LevelButton> instance;

    engine::Ref<engine::GameObject> stars;
    engine::Ref<engine::GameObject> star1, star2, star3;
    engine::Template starEffect;
    int level = 0;
    engine::Ref<engine::Text> levelText;
    /// The highlight made on the newest open level.
    engine::Ref<engine::GameObject> effect;

    void Awake() override;
    void Start() override;
    void OnClick();
};
