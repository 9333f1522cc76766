#pragma once
// The level flow: starts the level from its record, counts shots and explosion combos, hands
// out compliments, bonus score and random items, counts balls lost in the hole, and ends the
// level with the continue offer, the complete dialog and the stored progress.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/level/Attacks.h"

namespace engine {
class GameObject;
}
class Sphere;
class SphereController;
class CProgress;
class Compliment;

class MainController : public engine::Component {
public:
    enum class Status : int { Playing = 0, Completed = 1 };

    static MainController* instance;

    engine::Ref<engine::GameObject> sphereControllersObject;
    engine::Ref<CProgress> progress;
    engine::Ref<Compliment> compliment;
    std::vector<engine::Ref<SphereController>> sphereControllers;
    int numPaths = 0;
    bool isWin = false;
    float lastShootTime = -1;
    float lastSuccessShootTime = -2;
    Status status = Status::Playing;
    Attacks attacks;
    int numCompletePaths = 0;
    int numBallFallHoles = 0;
    int numContinuousExplode = 0;
    float conut = 0;
    int numItems = 0;
    float lastItemTime = 0;
    int level = 0;
    int numStars = 0;
    float completeTime = 0;
    /// 1 once the continue offer has been up for 2 seconds; kept across levels.
    static int overnomore;

    /// Bonus points handed out (position and score), for the level's own display and for tests.
    struct Bonus {
        engine::Vector3 position;
        int score;
    };
    std::vector<Bonus> bonuses;
    int explosions = 0;
    /// Time the level ended, or a negative value.
    float completedAt = -1;

    /// Starts the level from a record already loaded (the scene builder and tests); without it
    /// the level starts from the stored current level before the first frame.
    void SetUp(const Attacks& config, int levelNumber);

    void OnCannonShoot();
    void GiveCompliment(const std::vector<Sphere*>& explodedBalls);
    void GiveCompliment(engine::Vector3 beginPosition, int bonusScore);
    void SpawnRandomItem(const std::vector<Sphere*>& explodedBalls);
    void OnCompletePath(int pathIndex);
    void SetCompleteTime(float time);
    void IncreaseFallingHole();
    void OnPreComplete();
    /// Ends the level. The complete dialog shows the final score and stars, the bonus still
    /// flying to the score counter included.
    void OnComplete();
    /// Bonus points on their way to the score counter.
    int ScoreInFlight() const { return scoreInFlight_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PlaceBonusItem();
    void ShowCombo(engine::Vector3 at, int combo);
    bool setUp_ = false;
    int scoreInFlight_ = 0;
    engine::Ref<engine::GameObject> lastCombo_;
};
