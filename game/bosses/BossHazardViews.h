#pragma once
// The objects behind the boss and hazard scripts that need a look of their own: the health bar
// over a boss, the turret and its sensor, the countdown's text, the ice bomb with its fuse bar, the
// countdown bomb, the end hole's glow, and the ice and block shown over a hit cannon.
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "game/bosses/BossControllers.h"
#include "game/bosses/HealthBars.h"

namespace engine {
class Scene;
class SpriteRenderer;
}  // namespace engine

/// The panel over a boss with its bar (and, for a boss a chain event hurts, the sign of what
/// hurts it); returns the bar's fill object. `hurtBy`: 0 shots, 1 thunder, 2 black, 3 ice, 4 ghost.
engine::GameObject& BuildHealthPanel(engine::GameObject& host, int lives, int hurtBy);
/// The boss's panel (shown and hidden by the transforming bosses), or null.
engine::GameObject* HealthPanelOf(engine::GameObject& host);

template <class C>
void BuildHealthBar(engine::GameObject& host) {
    C* c = host.GetComponent<C>();
    int hurtBy = 0;
    if constexpr (std::is_same_v<C, BossManagerDacBiet>) hurtBy = 1;
    if constexpr (std::is_same_v<C, BossManager2>) hurtBy = 2;
    if constexpr (std::is_same_v<C, BossManager3>) hurtBy = 3;
    if constexpr (std::is_same_v<C, BossManager4>) hurtBy = 4;
    BuildHealthPanel(host, c ? c->maxlife : 1, hurtBy).template AddComponent<HealthBarOf<C>>();
}

void BuildTurret(engine::GameObject& host, engine::Vector3 touchPoint, engine::Vector3 sensor, float sensorRadius,
                 float speed, const engine::Template& bullet);
void BuildCountdown(engine::GameObject& host, int seconds, bool winOrLose);
void BuildIceBomb(engine::GameObject& host, float timeL, float timeH);
void BuildCountdownBomb(engine::GameObject& host);
void BuildHoleDisplay(engine::GameObject& host);
/// The cannon's hit detector on the cannon, with the ice and block looks over it.
void BuildCannonDetector(engine::Scene& scene);

/// Shows ice over a frozen cannon (shivering) and a bar sign over a blocked one.
class CannonFrostView : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> ice, block;
    void LateUpdate() override;
};
