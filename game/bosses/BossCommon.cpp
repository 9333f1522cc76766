/*
 * Shared helpers that hold no state of their own: they read the pause flag, the level status and
 * the cannon through globals, so they also work where those objects do not exist.
 */
#include "game/bosses/BossCommon.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "game/level/GameState.h"
#include "game/level/MainController.h"
#include "game/shooter/UIEvent.h"

using engine::Vector3;

namespace BossCommon {

bool Playing() {
    MainController* mc = MainController::instance;
    // Without a MainController the level counts as being played, so only the pause flag can stop
    // the clock.
    return !GameState::pauseGame && (!mc || mc->status == MainController::Status::Playing);
}

engine::Routine PlayWait(float seconds) {
    // Counted in frames, so a wait is exact to the frame whatever it adds up to.
    double left = seconds;
    do {
        co_await engine::NextFrame();
        // At 0.25 seconds a frame, a wait of 1 ends after four playing frames; paused frames
        // subtract nothing. The 1e-6 margin keeps a rounding remainder from costing an extra
        // frame.
        if (Playing()) left -= engine::Time::deltaTime();
    } while (left > 1e-6);
}

Vector3 CannonPosition() { return UIEvent::instance ? UIEvent::instance->transform().position() : Vector3{}; }

engine::GameObject* Spawn(const engine::Component& owner, const engine::Template& t, Vector3 at, float life) {
    if (!t) return nullptr;
    engine::GameObject& o = owner.scene().Instantiate(t, at);
    if (life > 0) owner.scene().Destroy(o, life);
    return &o;
}

void Play(engine::SkeletonAnimation* skel, int track, const std::string& name, bool loop, bool thenIdle) {
    if (!skel) return;
    skel->SetAnimation(track, name, loop);
    if (thenIdle && !loop) skel->AddAnimation(track, "idle", true, 0);
}

Vector3 NextPoint(Vector3 at, Vector3 a, Vector3 b, const Vector3* c, Vector3 current) {
    if (c) {
        // The target changes only when the mover stands on a patrol point, so movers have to land
        // on it.
        if (at == b) return *c;
        if (at == *c) return a;
        if (at == a) return b;
        return current;
    }
    return NextPoint2(at, a, b, current);
}

Vector3 NextPoint2(Vector3 at, Vector3 a, Vector3 b, Vector3 current) {
    if (at == b) return a;
    if (at == a) return b;
    return current;
}

}  // namespace BossCommon
