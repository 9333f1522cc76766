// Chain-wide operations: insertion bookkeeping, gaps, timed effects, blasts, end-of-path bonus.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "game/chain/FollowTarget.h"
#include "game/chain/Sphere.h"
#include "game/level/ChainServices.h"
#include "services/Timer.h"
#include "game/level/Const.h"
#include "game/level/GameState.h"
#include "game/level/MainController.h"
#include "game/level/SphereController.h"
#include "game/shooter/PlayUtils.h"
#include "game/shooter/QuillonUtils.h"

using engine::Time;
using engine::Vector3;
using Type = SphereKinds::Type;

void SphereController::Insert(Sphere& sphere, int atIndex) {
    atIndex = std::clamp(atIndex, 0, Count());
    spheres.insert(spheres.begin() + atIndex, engine::Ref<Sphere>(&sphere));
    if (Quillon::Utils::IsNormalBall(sphere)) Add2ListTypes(sphere.type);
    else if (sphere.type == Type::MultiColor) listMultiColors.push_back(&sphere);
    engine::Ref<SphereController> self(this);
    sphere.onDestroyed.push_back([self](Sphere& d) {
        if (self) self->OnSphereDestroyed(d);
    });
}

void SphereController::OnSphereDestroyed(Sphere& sphere) {
    int i = IndexOf(sphere);
    if (i >= 0) spheres.erase(spheres.begin() + i);
    auto drop = [&](std::vector<engine::Ref<Sphere>>& list) {
        std::erase_if(list, [&](const engine::Ref<Sphere>& r) { return !r || r.get() == &sphere; });
    };
    if (Quillon::Utils::IsNormalBall(sphere)) RemoveFromListTypes(sphere.type);
    else if (sphere.type == Type::Pusher) drop(listPushers);
    else if (sphere.type == Type::MultiColor) drop(listMultiColors);
    else if (sphere.type == Type::Hidden) RemoveFromListTypes(sphere.hiddenType);
    lastRemoved = {sphere.position(), sphere.pathIndex};
    EndUnheldReversal();
    if (spheres.empty() && completeSpawning) {
        GiveComplimentOnComplete(sphere);
        if (MainController::instance) MainController::instance->OnCompletePath(index);
    }
}

void SphereController::ArrangeSpheres(bool isExploding) {
    for (int i = 0; i < Count(); ++i) {
        Sphere* s = At(i);
        // A joining ball settles its gap itself when its join ends.
        if (!s || s->type == Type::Pusher || s->follower() || s->status == Sphere::Status::Joining) continue;
        Sphere* b = s->GetPrevious(i);
        // A ball still gliding in behind s is closing this gap itself, and its join ends with a
        // new settling: stopping or rolling s back now would run s into it.
        if (b && b->status == Sphere::Status::Joining) continue;
        if (b) {
            bool differ = s->type != b->type && b->type != Type::Pusher && b->type != Type::MultiColor &&
                          s->type != Type::MultiColor;
            if (differ) Stop(*s);
            else if (!GameState::IsReversing()) Reverse(*s, isExploding);
        } else if (DistanceToLast() >= 1.04f) {
            Stop(*s);
        }
    }
}

void SphereController::Stop(Sphere& from) {
    for (Sphere* s = &from; s; s = s->isHeader() ? nullptr : s->leader()) {
        s->SetSpeedAtOnce(0);
        s->tweeningTo.reset();
        if (s->isHeader()) s->EndReplacingPusher();
    }
}

void SphereController::DoReverse(Sphere& from) {
    for (Sphere* s = &from; s; s = s->isHeader() ? nullptr : s->leader()) {
        s->SetSpeedAtOnce(Sphere::REVERSE_SPEED);
        s->tweeningTo.reset();
        s->SetDirection(-1);
        s->OnDirectionChanged();
        if (s->isHeader()) s->EndReplacingPusher();
    }
}

void SphereController::Reverse(Sphere& s, bool isExploding) {
    GameState::BeginReversing();
    if (!isExploding) {
        DoReverse(s);
        return;
    }
    Stop(s);
    engine::Ref<Sphere> ref(&s);
    engine::Ref<SphereController> self(this);
    ++pendingReverses;
    Timer::Schedule(*this, 0.3f, [ref, self] {
        --pendingReverses;
        Sphere* r = ref.get();
        // The part behind the gap may have gone meanwhile: nothing is left to roll back to.
        if (self && r && r->status != Sphere::Status::Destroyed && !r->follower() && r->GetPrevious()) self->DoReverse(*r);
        else GameState::EndReversing();
    });
}

// A part rolling back to close a gap ends its reversing state when it meets the part behind it,
// by a merge or through a ball joining between them. A removal can take either side away first
// (a match inside the rolling part, a shot that flies on through the chain: ultimate, laser,
// arrow): the state is then held by nothing. A part rolling back with nothing left behind it
// turns forward again at the level speed, or it would roll into the entry.
int SphereController::HeldReversals(int& turnedParts) {
    turnedParts = 0;
    MainController* flow = MainController::instance;
    int held = pendingReverses + pendingReversingEnds;
    if (!flow) return held;
    for (auto& c : flow->sphereControllers) {
        if (!c) continue;
        for (int i = 0; i < c->Count(); ++i) {
            Sphere* s = c->At(i);
            if (!s || s->status != Sphere::Status::Moving || s->direction() >= 0 || !s->isHeader() || s->isBackwarding)
                continue;
            if (c->IndexOf(*s->GetTail()) + 1 < c->Count()) {
                ++held;  // a part behind to meet
                continue;
            }
            for (Sphere* b = s; b; b = b->follower()) {
                b->SetDirection(1);
                b->OnDirectionChanged();
            }
            s->SetSpeed(c->defaultSpeed);
            ++turnedParts;
        }
    }
    return held;
}

void SphereController::EndUnheldReversal() {
    if (!MainController::instance || !GameState::IsReversing() || GameState::IsBackwarding()) return;
    int turned = 0;
    if (HeldReversals(turned) == 0) GameState::EndReversing();
}

// The safety net under the above: a state that nothing holds is let go once, for half a second,
// nothing has rolled back. The sweep counts its acts; a sound chain leaves it idle.
void SphereController::ReleaseOrphanedReversing() {
    MainController* flow = MainController::instance;
    if (!flow || !GameState::IsReversing() || GameState::IsBackwarding()) {
        orphanedReversingSince = -1;
        return;
    }
    int turned = 0;
    const bool rolling = HeldReversals(turned) > 0;
    orphanedPartsTurned += turned;
    if (rolling) {
        orphanedReversingSince = -1;
        return;
    }
    const float now = Time::now();
    if (orphanedReversingSince < 0) {
        orphanedReversingSince = now;
    } else if (now - orphanedReversingSince >= 0.5f) {
        GameState::EndReversing();
        orphanedReversingSince = -1;
        ++orphanedStatesReleased;
    }
}

// --- Timed effects -----------------------------------------------------------------------------

void SphereController::Pause() {
    isPausing = true;
    endPausedTime = Time::now() + Const::PAUSE_TIME;
    if (MainController::instance) Timer::Schedule(*MainController::instance, Const::PAUSE_TIME, [] { isPausing = false; });
    PlaySound(Sound::Others::Pause, 0.5f);
}

namespace {
void EndOfBackward() {
    if (MainController::instance)
        for (auto& c : MainController::instance->sphereControllers)
            if (c) c->EndBackwarding();
    GameState::EndBackwarding();
    SphereController::EndUnheldReversal();
}
}  // namespace

void SphereController::Backward() {
    isPausing = false;
    GameState::BeginBackwarding();
    if (MainController::instance) Timer::Schedule(*MainController::instance, Const::BACKWARD_TIME, EndOfBackward);
    PlaySound(Sound::Others::MoveBack, 0.5f);
}

void SphereController::BackwardAds() {
    GameState::BeginBackwarding();
    if (MainController::instance) {
        Timer::Schedule(*MainController::instance, Const::BACKWARD_TIME_ADS, EndOfBackward);
        MainController::instance->status = MainController::Status::Playing;
    }
    PlaySound(Sound::Others::MoveBack, 0.5f);
}

void SphereController::EndBackwarding() {
    for (auto& r : std::vector<engine::Ref<Sphere>>(spheres)) {
        Sphere* s = r.get();
        if (s && s->isHeader() && s->isBackwarding) s->EndBackwarding();
    }
}

// --- Blasts ------------------------------------------------------------------------------------

void SphereController::OnBombTouchSphere(Sphere& sphere) {
    for (Sphere* s : sphere.GetAroundSpheres(2)) {
        if (s->type == Type::Ghost) continue;
        s->willExplode = true;
        if (s->type == Type::Hidden || s->type == Type::Black) {
            int c = engine::Random::Range(0, 4);
            s->SetMaterial(c);
            ChangeSphereType(*s, SphereKinds::ColorType(c));
        }
    }
    engine::Ref<Sphere> ref(&sphere);
    engine::Ref<SphereController> self(this);
    Timer::Schedule(*this, 0, [ref, self] {
        GameState::EndFlying();
        if (self && ref && ref->status != Sphere::Status::Destroyed) self->OnListSpheresChanged(*ref, 1);
    });
}

void SphereController::OnFireTouchSphere(Sphere& sphere) {
    const Type burnt = sphere.type;
    for (Sphere* s : sphere.GetAroundSpheres(120)) {
        if (s->type == Type::Ghost || s->type != burnt) continue;
        if (s->iceLayer == 0) s->MyDestroy();
        else s->BreakIce();
        engine::Ref<SphereController> self(this);
        Timer::Schedule(*this, 0, [self] {
            GameState::EndFlying();
            if (self) self->ArrangeSpheres(true);
        });
    }
}

void SphereController::RevealHiddenSphere(Sphere* s) {
    if (!s || s->type != Type::Hidden) return;
    s->SetMaterial(static_cast<int>(s->hiddenType));
    s->type = s->hiddenType;
    PlayUtils* pu = PlayUtils::instance;
    if (pu && pu->hiddenExplosion) {
        auto& fx = scene().Instantiate(pu->hiddenExplosion, s->position() - Vector3(0, 0, 1), {});
        fx.AddComponent<FollowTarget>().target = &s->gameObject();
        engine::Destroy(fx, 1.0f);
    }
}

void SphereController::BreakIceSphere(Sphere* s) {
    if (s && s->iceLayer > 0) s->BreakIce();
}

// --- End of path -------------------------------------------------------------------------------

void SphereController::GiveComplimentOnComplete(Sphere& last) { GiveComplimentOnComplete(last.position(), last.pathIndex); }

void SphereController::GiveComplimentOnComplete(Vector3 position, int pathIndex) {
    std::vector<Vector3> positions{position};
    Vector3 marker = position;
    int mark = pathIndex;
    const Waypoints& wp = waypoints();
    for (int guard = 0; guard < 10000; ++guard) {
        int k = 0;
        auto p = GetPosition(marker, mark, 1, 2.0f, k);
        if (!p) break;
        positions.push_back(*p);
        // Measured again from the rear waypoint of the point's segment; on a segment longer than
        // the step that waypoint would give the same point forever, so go on from the point.
        if (k == mark) {
            marker = *p;
        } else {
            marker = wp[k];
            mark = k;
        }
    }
    if (MainController::instance)
        MainController::instance->SetCompleteTime(Time::now() + 1.0f + 0.2f * static_cast<float>(positions.size()));
    StartRoutine(IEGiveCompliment(std::move(positions), 1000));
}

engine::Routine SphereController::IEGiveCompliment(std::vector<Vector3> positions, int /*bonusScore*/) {
    for (const Vector3& p : positions) {
        co_await engine::Wait(0.2f);
        if (MainController::instance) MainController::instance->GiveCompliment(p, 1000);
    }
}

std::optional<Vector3> SphereController::GetPosition(Vector3 marker, int pathMarker, int side, float distance,
                                                     int& pathIndex) const {
    return ::GetPosition(waypoints(), marker, pathMarker, side, distance, pathIndex);
}

float SphereController::KhoangCachLo() const {
    Sphere* front = At(0);
    if (!front) return 0;
    // Rounded to 2 decimals, halves to even.
    return static_cast<float>(std::nearbyint(static_cast<double>(front->GetDistanceToEnd()) * 100.0) / 100.0);
}
