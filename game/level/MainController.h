#pragma once
// The level flow, as far as chain play reports to it: cleared paths, lost balls, explosions and
// bonus points. The rest of the flow (dialogs, stars, items, combos) grows here.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/level/Attacks.h"

class Sphere;
class SphereController;

class MainController : public engine::Component {
public:
    enum class Status : int { Playing = 0, Completed = 1 };

    static MainController* instance;

    Status status = Status::Playing;
    Attacks attacks;
    int level = 0;
    int numCompletePaths = 0;
    int numBallFallHoles = 0;
    float completeTime = 0;
    bool isWin = false;
    int overnomore = 0;
    std::vector<engine::Ref<SphereController>> sphereControllers;

    /// Bonus points handed out (position and score), for the level's own display and for tests.
    struct Bonus {
        engine::Vector3 position;
        int score;
    };
    std::vector<Bonus> bonuses;
    int explosions = 0;
    /// Time the win was announced, or a negative value.
    float completedAt = -1;

    /// Sets the level up: the shared configuration, the play state, one chain controller per path.
    void SetUp(const Attacks& config, int levelNumber);

    void GiveCompliment(const std::vector<Sphere*>& explodedBalls);
    void GiveCompliment(engine::Vector3 beginPosition, int bonusScore);
    void SpawnRandomItem(const std::vector<Sphere*>& explodedBalls);
    void OnCompletePath(int pathIndex);
    void SetCompleteTime(float time);
    void IncreaseFallingHole();
    void OnPreComplete();
    void OnComplete();

    void Awake() override;
    void OnDestroy() override;
};
