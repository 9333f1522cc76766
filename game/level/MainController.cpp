#include "game/level/MainController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/level/ChainServices.h"
#include "services/Timer.h"
#include "game/level/GameState.h"
#include "game/level/SphereController.h"
#include "game/shooter/ScoreNumber.h"

MainController* MainController::instance = nullptr;

void MainController::Awake() { instance = this; }

void MainController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MainController::SetUp(const Attacks& config, int levelNumber) {
    attacks = config;
    level = levelNumber;
    SphereController::attacks = config;
    SphereController::ResetLevelStatics();
    GameState::Init();
    GameState::pauseGame = false;
    sphereControllers.clear();
    for (int i = 0; i < config.numPaths; ++i) {
        auto& c = gameObject().AddComponent<SphereController>();
        c.index = i;
        sphereControllers.push_back(&c);
    }
}

void MainController::GiveCompliment(const std::vector<Sphere*>& /*explodedBalls*/) { ++explosions; }

void MainController::GiveCompliment(engine::Vector3 beginPosition, int bonusScore) {
    bonuses.push_back({beginPosition, bonusScore});
    if (ScoreNumber::instance) ScoreNumber::instance->AddScore(bonusScore);
}

void MainController::SpawnRandomItem(const std::vector<Sphere*>& /*explodedBalls*/) {}

void MainController::OnCompletePath(int /*pathIndex*/) {
    ++numCompletePaths;
    if (numCompletePaths != attacks.numPaths) return;
    isWin = true;
    float wait = completeTime - engine::Time::now();
    Timer::Schedule(*this, wait > 0 ? wait : 0, [this] { OnComplete(); });
}

void MainController::SetCompleteTime(float time) { completeTime = std::max(completeTime, time); }

void MainController::IncreaseFallingHole() {
    ++numBallFallHoles;
    if (numBallFallHoles == 5 && !isWin) {
        OnPreComplete();
        Timer::Schedule(*this, 2, [this] { overnomore = 1; });
    } else if (overnomore == 1 && numBallFallHoles == 8) {
        OnComplete();
        isWin = false;
        overnomore = 0;
    }
}

void MainController::OnPreComplete() {
    if (status != Status::Completed) status = Status::Playing;
}

void MainController::OnComplete() {
    if (status == Status::Completed) return;
    status = Status::Completed;
    completedAt = engine::Time::now();
}
