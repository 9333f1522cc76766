#pragma once
// The play scene's registry of ball, effect and item templates and of the ball looks.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/time/Routine.h"

namespace engine {
class GameObject;
}
class SpawnAndMoveObjects;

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
    /// A ball's shadow with its middle left out (`ballShadow` shows it), and whole.
    std::shared_ptr<engine::Sprite> holedShadow, wholeShadow;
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
    /// The falling bomb of a rain, the hammer and the volume it strikes with, and the ruby pickup.
    engine::Template rainBomb, hammer, cubehammer, rubyPickup;
    engine::Ref<engine::GameObject> coinMoveTarget, scoreMoveTarget, ultima;
    /// The coin item's stream to the coin counter (on the level flow's object).
    engine::Ref<SpawnAndMoveObjects> coinStream;
    /// The end hole's pictures by how near the chain has come, and its smoke.
    std::vector<std::shared_ptr<engine::Sprite>> HangMarbo;
    engine::Template smokeHoleTemplate;
    /// Rain-bomb routines still running; the cannon holds fire meanwhile.
    int numDroppingBomb = 0;

    /// An effect template by its field name ("sphereExplosion", ...), or null.
    const engine::Template* Effect(const std::string& name) const;

    /// Six bombs, at least 0.6 s apart, each dropped while the chains are at rest; ends early
    /// when the board is empty or offers no target. Counts in numDroppingBomb while it runs.
    engine::Routine RainBomb();
    /// One hammer strike on a chain ball; nothing on an empty board.
    engine::Routine Hammer();
    /// The number of balls in all chains.
    int GetTotalBalls() const;
    /// Ball positions, front first, the first two chains interleaved ball by ball.
    std::vector<engine::Vector3> GetPositions() const;
    /// The target shared by the rain and the hammer, or none when `positions` is empty.
    static std::optional<engine::Vector3> ChooseTarget(const std::vector<engine::Vector3>& positions);

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
