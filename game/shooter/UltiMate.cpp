/*
 * Collects charge from explosions, shows it as a fill and a glow, and spends all of it on one tap.
 * The glow is derived from value in every Update, so Charge and Onclick only change the number.
 */
#include "game/shooter/UltiMate.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "game/level/ChainServices.h"
#include "game/shooter/BallShooter.h"

UltiMate* UltiMate::instance = nullptr;

void UltiMate::Start() {
    value = 0;
    max = 1000;
}

void UltiMate::Charge(int balls, int combo) {
    if (IsFull()) return;
    // With the default rates, 3 balls at combo 3 add 36 + 80 = 116; combo 1 adds no bonus.
    value = std::min(max, value + chargePerBall * static_cast<float>(balls) + chargePerCombo * static_cast<float>(std::max(0, combo - 1)));
    if (IsFull()) PlaySound(Sound::Others::c5, 0.5f);
}

void UltiMate::Update() {
    if (ultimate) ultimate->SetFillAmount(max > 0 ? std::clamp(value / max, 0.f, 1.f) : 0.f);
    if (!animator) return;
    const bool glowing = animator->IsInState("Glass_animation");
    if (IsFull() && !glowing) animator->Play("Glass_animation");
    if (!IsFull() && glowing) animator->Play("Idle");
}

void UltiMate::Onclick() {
    if (value < max) return;
    value = 0;
    PlaySound(Sound::Others::booter, 0.5f);
    if (BallShooter::instance) BallShooter::instance->CreateUltimate();
}
