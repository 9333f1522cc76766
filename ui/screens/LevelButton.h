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

    /// After a win, when the map opens: the first new star lands after this, the next ones
    /// STAR_GAP apart; then the next level unlocks.
    static constexpr float LANDING_DELAY = 0.5f, STAR_GAP = 0.3f;

private:
    void AddEffect();
    void LandStars(int before, int now);
    void Unlock(float delay);
};
