#include "game/shooter/BallShooter.h"

#include "engine/core/GameObject.h"

BallShooter* BallShooter::instance = nullptr;

void BallShooter::SetUp(const Attacks& attacks) {
    type = attacks.shooterType;
    if (!attacks.cannonPosition) return;
    engine::Transform* base = transform().parent() ? transform().parent() : &transform();
    base->SetPosition(*attacks.cannonPosition);
}
