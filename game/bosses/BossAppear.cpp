/*
 * Start hands the reveal to a timer owned by the component, and the two orientation helpers adjust
 * their own transform as frames pass.
 */
#include "game/bosses/BossAppear.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "game/shooter/RubyIncrease.h"
#include "services/Timer.h"

namespace {
void ShowLater(engine::Component& owner, engine::Ref<engine::GameObject> boss, float delay) {
    // The reference is tested again when the timer fires, as the boss may be gone by then.
    Timer::Schedule(owner, delay, [boss] {
        if (boss) boss->SetActive(true);
    });
}
}  // namespace

void HienBoss::Start() { ShowLater(*this, boss, timeL); }

void HienBoss2::Start() {
    if (!RubyIncrease::flag) {
        if (boss) boss->SetActive(false);
        return;
    }
    ShowLater(*this, boss, timeL);
    // Counted from Start, not from the reveal: with the defaults the boss shows at 1 second and is
    // destroyed at 6.
    if (boss) scene().Destroy(*boss, timeL + timeHide);
}

void HienBoss2Tay::Start() { ShowLater(*this, boss, timeL); }

void CsRotate::Update() {
    const engine::Vector3 up = transform().rotation() * engine::Vector3::up();
    transform().Rotate(up, 5 * engine::Time::deltaTime());
}

void DontRotate::LateUpdate() { transform().SetRotation(engine::Quaternion::identity()); }
