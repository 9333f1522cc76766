#pragma once
// The cannon, as far as chain play needs it: its aim, its set-up from the level record, and the
// refresh of waiting balls. Firing and the waiting slots grow here.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "game/level/Attacks.h"
#include "game/shooter/ShooterKinds.h"

class BallShooter : public engine::Component, public ShooterKinds {
public:
    static BallShooter* instance;

    Type type = Type::Rotate;
    engine::Vector3 currentDirection{0, 1, 0};
    float tocBan = 1.0f;
    int updateBallsCalls = 0;
    int thunderRequests = 0;

    void SetUp(const Attacks& attacks);
    void UpdateBalls() { ++updateBallsCalls; }
    void CreateThunder() { ++thunderRequests; }

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
