#include "game/shooter/BallShooter.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/chain/Sphere.h"
#include "game/level/ChainServices.h"
#include "ui/screens/DialogController.h"
#include "services/Timer.h"
#include "game/level/GameState.h"
#include "game/level/GuideController.h"
#include "game/level/MainController.h"
#include "game/level/SphereController.h"
#include "game/shooter/GetCanonData.h"
#include "game/shooter/PlayUtils.h"
#include "game/shooter/QuillonUtils.h"
#include "game/shooter/UIEvent.h"
#include "game/shooter/CannonView.h"
#include "services/UICamera.h"

using engine::Vector3;
using Kind = SphereKinds::Type;

BallShooter* BallShooter::instance = nullptr;

engine::Transform& BallShooter::Base() const {
    engine::Transform* p = transform().parent();
    return p ? *p : transform();
}

Vector3 BallShooter::BasePosition() const { return Base().position(); }

void BallShooter::SetUp(const Attacks& attacks) {
    type = attacks.shooterType;
    if (attacks.cannonPosition) Base().SetPosition(*attacks.cannonPosition);
}

void BallShooter::Start() {
    if (uiEvent) {
        uiEvent->onMouseDown = [this] { OnCannonPointerDown(); };
        uiEvent->onMouseUp = [this] { OnCannonPointerUp(); };
    }
    lastPointer_ = engine::Input::pointerPosition();
    Timer::Schedule(*this, FIRST_BALLS_DELAY, [this] { SpawnBalls(); });
}

void BallShooter::OnDestroy() {
    if (instance == this) instance = nullptr;
    if (uiEvent) {
        uiEvent->onMouseDown = nullptr;
        uiEvent->onMouseUp = nullptr;
    }
}

std::pair<float, float> BallShooter::SlideRange() const {
    float reachLeft = 0, reachRight = 0;
    if (auto* view = Base().gameObject().GetComponent<CannonView>()) reachLeft = reachRight = view->baseSize / 2;
    for (int k = 0; k < 2; ++k) {
        const float x = SlotLocal(k).x;
        reachLeft = std::max(reachLeft, SphereKinds::RADIUS - x);
        reachRight = std::max(reachRight, x + SphereKinds::RADIUS);
    }
    const engine::Camera* cam = engine::Camera::main();
    const float centre = cam ? cam->transform().position().x : 0;
    const float half = UICamera::VisibleHalfWidth();
    return {centre - half + reachLeft, centre + half - reachRight};
}

// Slot points are children of the base, so waiting balls turn and slide with the cannon.
Vector3 BallShooter::SlotLocal(int k) const {
    const Slot& s = slots[k];
    if (!s.transform) return {k == 0 ? 0.0f : 0.6f, k == 0 ? 0.0f : -0.3f, 0};
    engine::Transform* t = &s.transform->transform();
    if (t->parent() == &Base()) return t->localPosition();
    Vector3 world = t->position();
    return Base().rotation().Inverse() * (world - Base().position());
}

void BallShooter::DropBall(Slot& slot) {
    if (Sphere* s = slot.sphere.get()) {
        if (s->shadow) scene().Destroy(*s->shadow);
        scene().Destroy(s->gameObject());
    }
    slot.sphere.reset();
}

void BallShooter::SpawnBalls(std::optional<Kind> kind, std::optional<int> count) {
    for (int k = 0; k < 2; ++k) {
        Slot& slot = slots[k];
        if (slot.sphere && kind && slot.sphere->type != *kind) DropBall(slot);
        if (!slot.sphere) {
            Sphere& s = SphereController::Spawn(kind);
            s.transform().SetParent(&Base(), false);
            s.transform().SetLocalPosition(SlotLocal(k));
            s.status = Sphere::Status::Preparing;
            slot.sphere = &s;
        }
        if (count && k + 1 == *count) break;
    }
}

void BallShooter::MoveToSlot(Sphere& ball, int k) {
    slotMoves_[k].Kill();
    // The shadow follows the slide in the same frame: a step behind, it would lie over the ball.
    engine::Ref<Sphere> ref(&ball);
    slotMoves_[k] = engine::Tweens::LocalMove(ball.gameObject(), SlotLocal(k), REPLACE_TIME).OnUpdate([ref](float) {
        if (ref) ref->UpdateShadow();
    });
}

void BallShooter::ReplaceBall() {
    isReplacing = true;
    // The next ball may still be on its way to slot 1 from a swap: only the move forward counts.
    slotMoves_[1].Kill();
    if (Sphere* next = slots[1].sphere.get()) MoveToSlot(*next, 0);
    // The end of the move is a timed task rather than the tween's completion, so a ball that
    // vanishes mid-move cannot leave the cannon replacing for ever.
    Timer::Schedule(*this, REPLACE_TIME, [this] { OnReplaceBallComplete(); });
}

void BallShooter::OnReplaceBallComplete() {
    if (!slots[0].sphere) slots[0].sphere = slots[1].sphere;
    else if (slots[1].sphere) DropBall(slots[1]);
    if (Sphere* s = slots[0].sphere.get()) s->transform().SetLocalPosition(SlotLocal(0));
    slots[1].sphere.reset();
    SpawnBalls();
    isReplacing = false;
    RunApplyUpdate();
}

void BallShooter::RunApplyUpdate() {
    if (!applyUpdate) return;
    ApplyUpdate run = applyUpdate;
    run();
}

void BallShooter::ExchangeBalls() {
    if (!slots[0].sphere || !slots[1].sphere) return;
    isExchanging = true;
    std::swap(slots[0].sphere, slots[1].sphere);
    MoveToSlot(*slots[0].sphere, 0);
    MoveToSlot(*slots[1].sphere, 1);
    // A second swap inside the 0.2 s restarts the wait: only the latest one ends it.
    int generation = ++exchangeGeneration_;
    Timer::Schedule(*this, REPLACE_TIME, [this, generation] {
        if (generation != exchangeGeneration_) return;
        // A shot during the swap started a replace, which places the balls when it ends.
        if (!isReplacing)
            for (int k = 0; k < 2; ++k)
                if (Sphere* s = slots[k].sphere.get()) s->transform().SetLocalPosition(SlotLocal(k));
        isExchanging = false;
        RunApplyUpdate();
    });
}

void BallShooter::UpdateBalls() {
    ++updateBallsCalls;
    applyUpdate = [this] { UpdateBalls(); };
    if (isReplacing || isExchanging) return;
    for (Slot& slot : slots) {
        Sphere* s = slot.sphere.get();
        if (!s || Quillon::Utils::IsSpecialBall(*s)) continue;
        bool inPlay = std::any_of(SphereController::currentTypes.begin(), SphereController::currentTypes.end(),
                                  [s](const SphereType& t) { return t.type == s->type; });
        if (!inPlay) DropBall(slot);
    }
    SpawnBalls();
    applyUpdate = nullptr;
}

void BallShooter::Request(Kind kind, std::optional<int> count, ApplyUpdate self) {
    applyUpdate = std::move(self);
    if (isReplacing || isExchanging) return;
    Timer::Schedule(*this, 0, [this, kind, count] {
        // A shot in the frame of the request started a replace: the request waits for its end.
        if (isReplacing || isExchanging) return;
        SpawnBalls(kind, count);
        applyUpdate = nullptr;
        GameState::EndFlying();
    });
}

void BallShooter::CreateMultiColors() { Request(Kind::MultiColor, std::nullopt, [this] { CreateMultiColors(); }); }
void BallShooter::CreateLaser() { Request(Kind::Laser, std::nullopt, [this] { CreateLaser(); }); }
void BallShooter::CreateArrow() { Request(Kind::Arrow, 1, [this] { CreateArrow(); }); }
void BallShooter::CreateBomb() { Request(Kind::Bomb, 1, [this] { CreateBomb(); }); }
void BallShooter::CreateThunder() {
    ++thunderRequests;
    Request(Kind::Thunder, 1, [this] { CreateThunder(); });
}
void BallShooter::CreateFire() { Request(Kind::Fire, 1, [this] { CreateFire(); }); }
void BallShooter::CreateUltimate() { Request(Kind::Ultimate, 1, [this] { CreateUltimate(); }); }
void BallShooter::CreateColor() { Request(Kind::Color, 1, [this] { CreateColor(); }); }

void BallShooter::OnCannonPointerDown() {
    isCannonPointerDown = true;
    ExchangeBalls();
    if (GuideController* g = GuideController::instance)
        if (g->IsShowing(Guide::Type::SwitchBalls)) g->Done(Guide::Type::SwitchBalls);
}

void BallShooter::OnCannonPointerUp() { isCannonPointerDown = false; }

void BallShooter::AimAt(Vector3 p) {
    engine::Transform& base = Base();
    if (type == Type::Rotate) {
        Vector3 d = p - base.position();
        d.z = 0;
        if (d.Magnitude() < 1e-4f) return;
        currentDirection = d.Normalized();
        base.SetRotation(engine::Quaternion::FromToRotation(Vector3::up(), currentDirection));
    } else {
        Vector3 b = base.position();
        auto [left, right] = SlideRange();
        base.SetPosition({left < right ? std::clamp(p.x, left, right) : (left + right) / 2, b.y, b.z});
    }
}

void BallShooter::Shoot(Vector3 p) {
    Sphere* ball = slots[0].sphere.get();
    if (!ball) return;
    if (!GameState::IsNormal() || !canShoot) return;
    flyingBall = ball;
    AimAt(p);
    ball->flyingDirection = (type == Type::Rotate ? currentDirection : Vector3::up()) * tocBan;
    if (skeletonAnimation) {
        skeletonAnimation->SetAnimation(1, GetCanonData::Animation("ban"), false);
        skeletonAnimation->AddAnimation(1, GetCanonData::Animation("idle"), true, 0);
    }
    slotMoves_[0].Kill();  // a ball fired mid-swap flies from where it is, not on to slot 0
    ball->Fly();
    slots[0].sphere.reset();
    ReplaceBall();
    if (MainController::instance) MainController::instance->OnCannonShoot();
    PlaySound(Sound::Others::Shoot, 0.5f);
}

void BallShooter::Update() {
    using engine::Input;
    if (uiEvent) uiEvent->Dispatch();
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    MainController* flow = MainController::instance;
    // Asked only when the pointer moved or is held: the interface hit test walks the whole interface.
    auto open = [flow] {
        return flow && flow->status == MainController::Status::Playing && !DialogController::AnyDialogShowing() &&
               !engine::EventSystem::IsPointerOverUI();
    };
    Vector3 p = cam->ScreenToWorldPoint(Input::pointerPosition());
    p.z = 0;
    // With a mouse the cannon follows the pointer between shots; the shot itself aims anew.
    engine::Vector2 at = Input::pointerPosition();
    bool moved = at.x != lastPointer_.x || at.y != lastPointer_.y;
    lastPointer_ = at;
    if (moved && !isCannonPointerDown && !(uiEvent && uiEvent->Contains(p)) && !Input::pointerHeld() && open())
        AimAt(p);

    // A press fires, even one released within the same frame (a quick tap on a phone).
    if (!(Input::pointerHeld() || Input::pointerPressed()) || isCannonPointerDown) return;
    // A tap on the cannon swaps the balls and fires nothing, however quick.
    if (Input::pointerPressed() && uiEvent && uiEvent->Contains(p)) return;
    if ((PlayUtils::instance && PlayUtils::instance->numDroppingBomb > 0) || !open()) return;
    Shoot(p);
}
