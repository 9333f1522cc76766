// Links, per-frame movement, spin and the ice and shadow visuals of a ball.
#include "game/chain/Sphere.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/level/ChainServices.h"
#include "game/level/GameState.h"
#include "game/level/SphereController.h"
#include "game/shooter/BallShooter.h"
#include "game/shooter/PlayUtils.h"

using engine::Time;
using engine::Vector3;

int Sphere::a = 0;
int Sphere::c = 0;

namespace {
// waypoints() returns a reference, so a ball without a controller needs an empty list that
// outlives the call.
const Waypoints kNoPath;
}

Vector3 Sphere::position() const { return transform().position(); }
void Sphere::SetPosition(Vector3 p) { transform().SetPosition(p); }

// --- Links -----------------------------------------------------------------------------------

void Sphere::SetLeader(Sphere* l) {
    _leader = l;
    if (l) l->_follower = this;
}

void Sphere::SetFollower(Sphere* f) {
    _follower = f;
    if (f) f->_leader = this;
}

bool Sphere::isHeader() const {
    // A leader already being destroyed counts as none, so the ball drives itself at once instead
    // of following a dying one.
    Sphere* l = _leader.get();
    return !l || l->gameObject().destroying();
}

Sphere* Sphere::newLeader() const {
    Sphere* l = leader();
    return l && l->type != Type::Hidden ? l : nullptr;
}

// The follower as the multicolour match sees it: a hidden ball or the pusher does not count.
Sphere* Sphere::newFollower() const {
    Sphere* f = follower();
    return f && f->type != Type::Hidden && f->type != Type::Pusher ? f : nullptr;
}

Sphere* Sphere::GetHead() { return GetHead(this); }
Sphere* Sphere::GetHead(Sphere* from) {
    Sphere* s = from;
    while (s && !s->isHeader()) s = s->leader();
    return s;
}
Sphere* Sphere::GetTail() { return GetTail(this); }
Sphere* Sphere::GetTail(Sphere* from) {
    Sphere* s = from;
    while (s && s->follower()) s = s->follower();
    return s;
}

int Sphere::ListIndex() const { return controller ? controller->IndexOf(*this) : -1; }
Sphere* Sphere::GetNext() const { return GetNext(ListIndex()); }
Sphere* Sphere::GetNext(int i) const { return controller && i > 0 ? controller->At(i - 1) : nullptr; }
Sphere* Sphere::GetPrevious() const { return GetPrevious(ListIndex()); }
// An index of -1 means the ball is not in the list; without the test it would ask for entry 0, the
// front ball.
Sphere* Sphere::GetPrevious(int i) const { return controller && i >= 0 ? controller->At(i + 1) : nullptr; }

void Sphere::OnCut() {
    // Both ends of the link must go: a follower that kept its leader would still copy speed and
    // position from across the cut.
    if (Sphere* f = follower()) f->_leader.reset();
    _follower.reset();
}

void Sphere::CopyArgs(const Sphere& o) {
    // A follower's speed is its leader's: an ease it ran as a head would take over again the
    // moment it heads a part of its own.
    easing_ = false;
    speed = o.speed;
    tweeningTo = o.tweeningTo;
    isPausing = o.isPausing;
    if (_direction != o._direction) {
        SetDirection(o._direction);
        OnDirectionChanged();
    }
}

void Sphere::SetDirection(int d) {
    if (d == _direction) return;
    _direction = d;
    OnDirectionChanged();
}

// --- Life cycle ------------------------------------------------------------------------------

void Sphere::Init(SphereController& ctl) {
    controller = &ctl;
    const Waypoints& wp = ctl.waypoints();
    if (!wp.empty()) SetPosition(wp[0]);
    pathIndex = 0;
}

// Opens the flight that the contact handlers close with GameState::EndFlying.
void Sphere::Fly() {
    status = Status::Flying;
    GameState::BeginFlying();
    transform().SetParent(nullptr, true);
}

void Sphere::Start() {
    if (engine::Transform* look = transform().Find("Look")) look_ = &look->gameObject();
    // Only a rolling head gets a speed here; a ball with a leader copies it in MyUpdate.
    if (isHeader() && status == Status::Moving && type != Type::Trace && controller) {
        tweeningTo = controller->defaultSpeed;
        SetSpeed(4);
        PlaySound(Sound::Others::banhra, 0.5f);
    }
    PlayUtils* pu = PlayUtils::instance;
    if (pu && (IsColor(type) || type == Type::MultiColor) && pu->ballShadow) {
        shadow = &scene().Instantiate(pu->ballShadow, position(), {});
        // The cannon's balls move after their update (its turn, the reload slide): the shadow
        // may trail them a frame, so theirs is whole until they join a chain.
        if (status == Status::Preparing || status == Status::Flying) ShowWholeShadow(true);
        UpdateShadow();
    }
    if (iceLayer != 0) {
        ShowIce();
        UpdateIceCover();
    }
}

// Turns or moves the balls that do not roll in a chain: waiting, joining and flying ones. Rolling
// balls are placed by MyUpdate, so for them only the shadow and ice are brought along here.
void Sphere::Update() {
    BallShooter* shooter = BallShooter::instance;
    Vector3 aim = shooter ? shooter->currentDirection : Vector3::up();
    switch (status) {
        case Status::Preparing: UpdateRotation(aim, 500); break;
        case Status::Joining: transform().Rotate({0, 0, 1}, -200 * Time::deltaTime()); break;
        case Status::Flying:
            SetPosition(position() + flyingDirection * (Time::deltaTime() * FLYING_SPEED));
            UpdateRotation(aim, 200);
            break;
        default: break;
    }
    if (shadow) UpdateShadow();
    if (iceLayer != 0) UpdateIceCover();
}

// The spin turns the ball about axes in the screen plane; its picture, a lit sphere, keeps its
// light from the top left, so the child that shows it is drawn upright (see the templates).
void Sphere::LateUpdate() { StepSpeedEase(Time::deltaTime()); }

engine::SpriteRenderer* Sphere::Look() const {
    // Start caches the child; before that it is found by name, and a ball without one falls back
    // to its own sprite.
    engine::Transform* look = look_ ? &look_->transform() : transform().Find("Look");
    if (look)
        if (auto* r = look->gameObject().GetComponent<engine::SpriteRenderer>()) return r;
    return gameObject().GetComponent<engine::SpriteRenderer>();
}

// One chain step. A follower copies its leader's speed, direction and pause, then takes the place
// one diameter behind it; only a head moves by its own speed. Spacing is taken from where the
// leader stands now, so a follower stepped before its leader lags by that step.
void Sphere::MyUpdate() {
    if (status == Status::Joining) return JoiningStep();
    if (status != Status::Moving) return;
    if (!isHeader()) {
        Sphere* l = leader();
        CopyArgs(*l);
        // Near the entry there may be no room a diameter back; then the ball and its pathIndex
        // stay as they were.
        if (auto p = GetPosition(*l, -1, RADIUS * 2, pathIndex)) {
            SetPosition(*p);
            if (!isPausing) UpdateRotation(speed);
        }
        return;
    }
    const float level = controller ? controller->defaultSpeed : 0;
    // A head still speeding or easing is not held by this pause, which takes hold once its speed
    // is back at the level's.
    if (SphereController::isPausing && engine::Mathf::Approximately(speed, level)) {
        isPausing = true;
    } else {
        isPausing = GameState::pauseGame && type != Type::Trace;
    }
    needBackwarding = GameState::IsBackwarding() && engine::Mathf::Approximately(speed, level);
    if (isPausing) return;
    if (needBackwarding) BeginBackwarding();
    if (UpdateLeaderPosition(speed)) UpdateRotation(speed);
}

bool Sphere::UpdateLeaderPosition(float v) {
    const Waypoints& wp = waypoints();
    const int count = static_cast<int>(wp.size());
    if (count < 2) return true;
    const float dt = Time::deltaTime();
    const float step = dt * v;
    const Vector3 here = position();
    float over = step - Vector3::Distance(here, destination());
    if (over > 0) {
        int i = pathIndex + _direction;
        pathIndex = i;
        for (;;) {
            // Keeps both i and i + _direction inside the list whichever way the ball runs.
            if (i < 1 || i >= count - 1) {
                i = pathIndex;
                break;
            }
            over -= Vector3::Distance(wp[i + _direction], wp[i]);
            if (over <= 0 || i == count - 2) {
                pathIndex = i;
                break;
            }
            i += _direction;
        }
        // Passing the last waypoint is the fall into the hole; false stops the caller from
        // spinning a ball just destroyed.
        if (i >= count - 1) {
            isFallingHole = true;
            MyDestroy();
            return false;
        }
        if (pathIndex < 0) pathIndex = 0;
    }
    SetPosition(here + (destination() - here).Normalized() * (dt * v));
    return true;
}

// --- Spin and visuals ------------------------------------------------------------------------

void Sphere::CalculateRotateAxis() {
    const Waypoints& wp = waypoints();
    const int n = static_cast<int>(wp.size());
    if (n == 0 || pathIndex < 0 || pathIndex + _direction < 0 || pathIndex + _direction >= n || pathIndex >= n) return;
    Vector3 d = wp[pathIndex + _direction] - wp[pathIndex];
    // The path direction turned a quarter in the plane: rolling along (1, 0) spins about (0, 1). A
    // zero-length segment keeps the previous axis.
    Vector3 axis = Vector3(-d.y, d.x, 0).Normalized();
    if (axis.SqrMagnitude() > 0) rotateAxis = axis;
}

void Sphere::UpdateRotation(float v) {
    if (type == Type::Pusher || type == Type::Bomb || type == Type::BombTime) return;
    CalculateRotateAxis();
    // `v` is a magnitude; a backward roll reverses the spin because the axis came from
    // `_direction`.
    transform().Rotate(rotateAxis, -160 * v * Time::deltaTime());
}

// For balls off the path: the axis comes from the given direction and the rate from the caller.
void Sphere::UpdateRotation(Vector3 v, float spin) {
    if (type == Type::Pusher || type == Type::Bomb || type == Type::BombTime) return;
    Vector3 axis = Vector3(-v.y, v.x, 0).Normalized();
    if (axis.SqrMagnitude() > 0) rotateAxis = axis;
    transform().Rotate(rotateAxis, -spin * Time::deltaTime());
}

void Sphere::UpdateShadow() {
    if (shadow) shadow->transform().SetPosition(position() + Vector3(SHADOW_SHIFT, -SHADOW_SHIFT, 0));
}

void Sphere::UpdateIceCover() {
    // The cover is a root object, so it must be placed by hand, slightly nearer the camera than
    // the ball.
    if (iceCover) iceCover->transform().SetPosition(position() - Vector3(0, 0, 0.27f));
}

void Sphere::ShowIce() {
    PlayUtils* pu = PlayUtils::instance;
    if (!pu || iceLayer <= 0) return;
    if (!iceCover && pu->iceCover) {
        iceCover = &scene().Instantiate(pu->iceCover, position() - Vector3(0, 0, 0.27f), {});
    }
    if (!iceCover) return;
    if (auto* r = iceCover->GetComponent<engine::SpriteRenderer>()) {
        // With three pictures, one layer shows picture 0 and five layers show picture 2; an empty
        // list gives -1 and leaves the sprite alone.
        int k = std::min(iceLayer, static_cast<int>(pu->iceCoverSprites.size())) - 1;
        if (k >= 0) r->sprite = pu->iceCoverSprites[k];
    }
}

void Sphere::RemoveIce() {
    // Unlike BreakIce, this drops all the layers at once and plays no effect.
    iceLayer = 0;
    if (iceCover) engine::Destroy(*iceCover);
    iceCover.reset();
}

void Sphere::BreakIce() {
    if (iceLayer <= 0) return;
    if (iceLayer == 1) --a;
    --iceLayer;
    if (iceLayer == 0) {
        if (iceCover) engine::Destroy(*iceCover);
        iceCover.reset();
    } else {
        ShowIce();
    }
    PlayUtils* pu = PlayUtils::instance;
    // Covers thicker than the effects drawn break with the thickest one's effect.
    const int fxIndex = pu ? std::min(iceLayer, static_cast<int>(pu->breakIceFx.size()) - 1) : -1;
    // The index is the number of layers left, so the last layer breaks with effect 0; an empty
    // effect list gives -1.
    if (fxIndex >= 0 && pu->breakIceFx[fxIndex]) {
        auto& fx = scene().Instantiate(pu->breakIceFx[fxIndex], &transform());
        fx.transform().SetLocalPosition({0, 0, -0.3f});
        engine::Destroy(fx, 1.0f);
    }
}

// Changes the picture only; `type` has to be set separately, since matching reads that.
void Sphere::SetMaterial(int materialIndex) {
    PlayUtils* pu = PlayUtils::instance;
    engine::SpriteRenderer* r = Look();
    if (!pu || !r || materialIndex < 0 || materialIndex >= static_cast<int>(pu->sphereMaterials.size())) return;
    r->sprite = pu->sphereMaterials[materialIndex];
}

void Sphere::ShowWholeShadow(bool whole) {
    PlayUtils* pu = PlayUtils::instance;
    auto* r = shadow ? shadow->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!pu || !r) return;
    const std::shared_ptr<engine::Sprite>& art = whole ? pu->wholeShadow : pu->holedShadow;
    if (art) r->sprite = art;
}

void Sphere::DestroyShadow() {
    if (shadow) engine::Destroy(*shadow);
    shadow.reset();
}

// --- Path queries ----------------------------------------------------------------------------

const Waypoints& Sphere::waypoints() const { return controller ? controller->waypoints() : kNoPath; }

Vector3 Sphere::destination() const {
    const Waypoints& wp = waypoints();
    if (wp.empty()) return position();
    // At index 5 a ball runs to waypoint 6 going forward and to waypoint 5 going back.
    int i = _direction == 1 ? pathIndex + 1 : pathIndex;
    i = std::clamp(i, 0, static_cast<int>(wp.size()) - 1);
    return wp[i];
}

std::optional<Vector3> Sphere::GetPosition(const Sphere& marker, int side, float d, int& outPathIndex) const {
    if (!controller) return std::nullopt;
    return controller->GetPosition(marker.position(), marker.pathIndex, side, d, outPathIndex);
}

// The leading :: picks the free function; the bare name would find this member.
float Sphere::DistanceToIndex() const { return ::DistanceToIndex(waypoints(), position(), pathIndex); }

float Sphere::GetDistance(const Sphere& from, const Sphere& to) const {
    return ::GetDistance(waypoints(), from.position(), from.pathIndex, to.position(), to.pathIndex);
}

float Sphere::GetDistanceToEnd() const { return ::GetDistanceToEnd(waypoints(), pathIndex); }

float Sphere::GetRemainingTime() const {
    // Zero once the slow-down's end has passed.
    return controller ? std::max(controller->endSlowDownTime - Time::now(), 0.f) : 0.f;
}
