#pragma once
// The per-level configuration, as stored in data/levels/Level_N.json.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vector3.h"
#include "game/shooter/ShooterKinds.h"

/// One wave of a path. An empty `listBalls` makes the wave random.
struct Attack {
    std::string listBalls;
    int ballFrom = 0;
    int ballTo = 0;
    float delay = 0;
    int numHidden = 0;
    int numBlack = 0;
    int numGhost = 0;
};

/// Rules for the random items that appear after explosions.
struct ItemConfig {
    int maxItems = 5;
    float randomCoef = 30;
    int minExplodeBalls = 4;
    float gapTime = 11;
};

struct Attacks {
    float speed = 0.5f;
    int numPaths = 1;
    int maxSameBalls = 4;
    int sameBallCoef = 200;
    ItemConfig itemConfig;
    int colorBall = 5;
    std::vector<Attack> attacks;
    ShooterKinds::Type shooterType = ShooterKinds::Type::Rotate;
    /// Where the shooter's base stands; none leaves it where the scene put it.
    std::optional<engine::Vector3> cannonPosition;
    /// Where a ruby pickup waits on the board, for a level that places one.
    std::optional<engine::Vector3> rubyPickup;
    /// Template names of the background quad and of the path holder.
    std::string quad;
    std::string paths;
    int score = 2000;
    /// The theme's music track ("Main1", "Main2", "Main3"); empty: one drawn at random.
    std::string music;

    /// The editor nodes of each path, entry k for path k; the path holder template reads them.
    std::vector<std::vector<engine::Vector3>> pathNodes;

    /// The boss and the hazards of the level as the record names them (checked when loaded),
    /// null when the level has none; game/bosses builds them.
    nlohmann::json boss;
    nlohmann::json hazards;
};
