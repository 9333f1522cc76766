#pragma once
// The play scene's registry of ball, effect and item templates and of the ball looks.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
}

class PlayUtils : public engine::Component {
public:
    static PlayUtils* instance;

    /// One template per colour, indexed by the colour's kind value.
    std::vector<engine::Template> spheres;
    /// Looks by index: colours 0-5, 6 black, 7 hidden.
    std::vector<std::shared_ptr<engine::Sprite>> sphereMaterials;
    /// Colour changers, one per colour.
    std::vector<engine::Template> sphereColors;

    engine::Template pusher, multiColor, bomb, hidden, black, fire, Ultimate, Ghost, Thunder, BombTime, Laser, Arrow;
    engine::Template sphereExplosion, bombExplosion, hiddenExplosion, colorExplosion, GhostExplosion, Bomtime;
    engine::Template ballShadow, iceCover;
    /// Time-bonus effects by seconds - 1 (1 to 4).
    std::vector<engine::Template> time;
    /// Ice pictures by layer count - 1; break effects by the layers left.
    std::vector<std::shared_ptr<engine::Sprite>> iceCoverSprites;
    std::vector<engine::Template> breakIceFx;
    /// Path traces by number of paths - 1.
    std::vector<engine::Template> trace;

    /// Level thresholds of the cannon looks.
    std::vector<int> levelCannon;
    engine::Template bonusText;
    /// Pickups dropped by big explosions; index 3 is the one taken near the hole.
    std::vector<engine::Template> items;
    engine::Ref<engine::GameObject> coinMoveTarget, scoreMoveTarget, ultima;
    /// The end hole's pictures by how near the chain has come, and its smoke.
    std::vector<std::shared_ptr<engine::Sprite>> HangMarbo;
    engine::Template smokeHoleTemplate;
    /// Rain-bomb routines still running; the cannon holds fire meanwhile.
    int numDroppingBomb = 0;

    /// An effect template by its field name ("sphereExplosion", ...), or null.
    const engine::Template* Effect(const std::string& name) const;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
