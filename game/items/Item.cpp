/*
 * Runs the bonus items that a flying ball can hit. A trigger contact goes through Touch, which
 * accepts one hit and calls the virtual DoTask; each override runs the base task first, then its
 * own effect. An item not hit within `life` removes itself.
 */
#include "game/items/Item.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/chain/Sphere.h"
#include "game/items/FallingBomb.h"
#include "game/level/ChainServices.h"
#include "game/level/GameState.h"
#include "game/level/SphereController.h"
#include "game/shooter/BallShooter.h"
#include "game/shooter/PlayUtils.h"
#include "game/shooter/SpawnAndMoveObjects.h"
#include "services/Timer.h"

using engine::Vector3;

void Item::Start() {
    // The item may be destroyed before the timer fires, so the callback holds a Ref and tests it.
    engine::Ref<Item> self(this);
    Timer::Schedule(*this, life, [self] {
        if (self && !self->taken_) self->MyDestroy();
    });
}

void Item::MyDestroy() { scene().Destroy(gameObject()); }

void Item::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Sphere")) return;
    if (Sphere* s = other.gameObject().GetComponent<Sphere>()) Touch(*s);
}

bool Item::Touch(Sphere& sphere) {
    if (taken_ || sphere.status != Sphere::Status::Flying) return false;
    if (sphere.gameObject().GetComponent<FallingBomb>()) return false;  // not a shot of the player's
    // Set before DoTask because the object lives on for 0.1 seconds: later contacts are refused,
    // and the life timer leaves it alone.
    taken_ = true;
    flyingSphere = &sphere;
    DoTask();
    return true;
}

void Item::DoTask() {
    // The delay keeps the item usable for the rest of the override; ItemCoin still reads its
    // transform afterwards.
    scene().Destroy(gameObject(), 0.1f);
    if (hitBurst) scene().Destroy(scene().Instantiate(hitBurst, transform().position() + Vector3{0, 0, -0.5f}), 0.6f);
    if (Sphere* s = flyingSphere.get()) s->MyDestroy();
}

namespace {
BallShooter* Shooter() { return BallShooter::instance; }
void Booted() { PlaySound(Sound::Others::booter, 0.5f); }
}  // namespace

void ItemArrow::DoTask() {
    Item::DoTask();
    Booted();
    if (BallShooter* s = Shooter()) s->CreateArrow();
}

void ItemBomb::DoTask() {
    Item::DoTask();
    Booted();
    if (BallShooter* s = Shooter()) s->CreateBomb();
}

void ItemColor::DoTask() {
    Item::DoTask();
    Booted();
    if (BallShooter* s = Shooter()) s->CreateColor();
}

void ItemLaser::DoTask() {
    Item::DoTask();
    Booted();
    if (BallShooter* s = Shooter()) s->CreateLaser();
}

void ItemMultiColor::DoTask() {
    Item::DoTask();
    Booted();
    if (BallShooter* s = Shooter()) s->CreateMultiColors();
}

void ItemPause::DoTask() {
    Item::DoTask();
    SphereController::Pause();
    GameState::EndFlying();
}

void ItemBackward::DoTask() {
    Item::DoTask();
    SphereController::Backward();
    GameState::EndFlying();
}

void ItemRainBomb::DoTask() {
    Item::DoTask();
    GameState::EndFlying();
    if (PlayUtils* pu = PlayUtils::instance) pu->StartRoutine(pu->RainBomb());
}

void ItemCoin::DoTask() {
    Item::DoTask();
    PlayUtils* pu = PlayUtils::instance;
    SpawnAndMoveObjects* stream = pu ? pu->coinStream.get() : nullptr;
    if (stream && pu->coinMoveTarget) {
        const Vector3 a = transform().position();
        const Vector3 b = pu->coinMoveTarget->transform().position();
        const Vector3 d = b - a;
        const Vector3 side = Vector3{-d.y, d.x, 0}.Normalized();
        const Vector3 mid = (a + b) * 0.5f;
        const Vector3 c1 = mid + side * 0.5f, c2 = mid - side * 0.5f;
        // Bends the path toward the world origin. From (0, 2) to (4, 2) the candidates are (2,
        // 2.5) and (2, 1.5), and the second wins.
        const Vector3 c = c1.Magnitude() < c2.Magnitude() ? c1 : c2;
        const Vector3 z{0, 0, 1};
        stream->SetWaypoints({a - z, c - z, b - z});
        stream->StartRoutine(stream->DoTask());
    }
    // Runs even without a stream or target; only the coin animation is skipped then.
    PlaySound(Sound::Others::Match, 0.5f);
    GameState::EndFlying();
}
