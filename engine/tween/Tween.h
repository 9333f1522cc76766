#pragma once
// Tweens: values, moves to a point or along points, and scales, over a duration or at a speed.
//
//   engine::Tweens::Move(obj, target, 0.4f).SetEase(Ease::OutQuad).OnComplete([] { ... });
//   engine::Tweens::Value(1, 0, 0.3f, [ref](float a) { ... }, &owner).SetDelay(0.7f);
//
// A tween bound to an object re-checks it every step and dies silently once it is destroyed;
// destroying the object cancels its tweens (callbacks never run on a dead target).
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

namespace engine {

class GameObject;
class Scene;

struct TweenCore;

/// Handle to a running tween; copying shares it.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> c) : core_(std::move(c)) {}

    Tween& SetEase(Ease e);
    Tween& SetDelay(float seconds);
    /// The number given at creation is a speed (units per second), not a duration.
    Tween& SetSpeedBased(bool speed = true);
    /// -1 loops forever; restarts from the beginning each time.
    Tween& SetLoops(int loops);
    Tween& OnUpdate(std::function<void(float)> fn);
    Tween& OnComplete(std::function<void()> fn);
    /// Stops the tween; with `complete` it jumps to its end and runs its completion first.
    void Kill(bool complete = false);
    bool IsActive() const;
    float Elapsed() const;

private:
    std::shared_ptr<TweenCore> core_;
};

struct TweenCore {
    Ref<Object> target;          // dies with it when set
    bool hasTarget = false;
    float duration = 0;          // seconds, or a speed until resolved
    bool speedBased = false;
    bool resolved = false;
    float delay = 0;
    float elapsed = 0;
    int loops = 1;
    Ease ease = Ease::Linear;
    bool killed = false;
    bool completed = false;
    std::function<void()> begin;                 // resolves start values, once
    std::function<float()> length;               // path length, for speed-based tweens
    std::function<void(float eased)> apply;      // writes the value
    std::function<void(float)> onUpdate;         // receives the current value
    std::function<float(float eased)> value;     // current value for onUpdate
    std::function<void()> onComplete;

    /// Consumes `dt`; returns what the tween did not use (when it finished inside the step).
    float Step(float dt);
};

class TweenManager {
public:
    Tween Add(std::shared_ptr<TweenCore> core);
    void Step(float dt);
    void AdoptFrom(TweenManager& other, Scene& into);
    size_t activeCount() const { return tweens_.size(); }
    /// Kills every tween bound to `target`.
    void KillOf(const Object& target);

private:
    std::vector<std::shared_ptr<TweenCore>> tweens_;
    std::vector<std::shared_ptr<TweenCore>> added_;
    bool stepping_ = false;
};

namespace Tweens {
/// Tweens a float from `from` to `to`; `onUpdate` gets the value every step. With an owner the
/// tween dies with it.
Tween Value(float from, float to, float duration, std::function<void(float)> onUpdate,
            const Object* owner = nullptr);
/// Moves the object's world position to `to`.
Tween Move(GameObject& obj, Vector3 to, float duration);
/// Moves along `points` (straight segments) starting from where the object is.
Tween MovePath(GameObject& obj, std::vector<Vector3> points, float duration);
Tween Scale(GameObject& obj, Vector3 to, float duration);
Tween LocalMove(GameObject& obj, Vector3 to, float duration);
}  // namespace Tweens

/// Critically damped spring toward `target`: the standard smoothing used by game engines.
/// `velocity` carries the state between calls; smoothTime is roughly the time to reach it.
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = 1e30f);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);

}  // namespace engine
