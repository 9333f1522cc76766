/*
 * Runs time-based animations as shared TweenCore records. The Tweens functions fill a core with
 * closures and add it to the current scene's TweenManager, whose Step advances the live ones; the
 * returned Tween edits the same core, so options chained at creation apply before its first step.
 * Start values are read once the delay has passed, then each step eases the fraction, writes it
 * through apply and reports it through onUpdate. SmoothDamp stands apart and keeps its state in
 * the caller's velocity.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Tween& Tween::SetEase(Ease e) { if (core_) core_->ease = e; return *this; }
Tween& Tween::SetDelay(float s) { if (core_) core_->delay = s; return *this; }
Tween& Tween::SetSpeedBased(bool s) { if (core_) core_->speedBased = s; return *this; }
Tween& Tween::SetLoops(int l) { if (core_) core_->loops = l; return *this; }
Tween& Tween::OnUpdate(std::function<void(float)> fn) { if (core_) core_->onUpdate = std::move(fn); return *this; }
Tween& Tween::OnComplete(std::function<void()> fn) { if (core_) core_->onComplete = std::move(fn); return *this; }
bool Tween::IsActive() const { return core_ && !core_->killed && !core_->completed; }
float Tween::Elapsed() const { return core_ ? core_->elapsed : 0; }

void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    if (complete) {
        // A tween that has not begun has read no start value yet, so begin must run before apply.
        if (core_->begin && !core_->resolved) { core_->begin(); core_->resolved = true; }
        if (core_->apply) core_->apply(1);
        // Set before the callback, so a Kill made inside it returns at the IsActive check instead
        // of completing twice.
        core_->completed = true;
        if (core_->onComplete) core_->onComplete();
    }
    core_->killed = true;
}

float TweenCore::Step(float dt) {
    if (hasTarget && !target) { killed = true; return dt; }
    if (delay > 0) {
        // A step that outlasts the delay passes on its remainder: delay 0.01 with dt 0.016 leaves
        // 0.006 for the animation.
        float used = std::min(delay, dt);
        delay -= used;
        dt -= used;
        if (delay > 0) return 0;
    }
    if (!resolved) {
        if (begin) begin();
        if (speedBased) {
            float len = length ? length() : std::fabs(duration);
            // Turns a speed into seconds: length 10 at speed 5 gives 2. It must happen once only,
            // since duration holds seconds afterwards.
            duration = duration > 0 ? len / duration : 0;
        }
        resolved = true;
    }
    float left = 0;
    elapsed += dt;
    float t = 1;
    if (duration > 0 && elapsed < duration) {
        t = elapsed / duration;
    } else {
        // Time past the end is handed back as unused: elapsed 0.52 of duration 0.5 leaves 0.02.
        left = duration > 0 ? elapsed - duration : dt;
        elapsed = duration;
    }
    float e = Evaluate(ease, t);
    if (apply) apply(e);
    if (hasTarget && !target) { killed = true; return 0; }
    if (onUpdate && value) onUpdate(value(e));
    if (t >= 1) {
        // With loops at 3 the count drops to 2, then 1, and the third run completes; -1 is left as
        // it is. Restarts reuse the start values, because resolved stays set.
        if (loops == -1 || loops > 1) {
            if (loops > 1) --loops;
            elapsed = 0;
            return 0;
        }
        completed = true;
        // A callback earlier in this step may have killed the tween, which cancels its completion.
        if (onComplete && !killed) onComplete();
        return left;
    }
    return 0;
}

Tween TweenManager::Add(std::shared_ptr<TweenCore> core) {
    // Tweens added while Step walks the list wait in added_ and first advance on the next Step.
    if (stepping_) added_.push_back(core);
    else tweens_.push_back(core);
    return Tween(core);
}

void TweenManager::Step(float dt) {
    stepping_ = true;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        auto core = tweens_[i];  // a callback may add tweens
        if (!core->killed && !core->completed) core->Step(dt);
    }
    stepping_ = false;
    // Finished and killed tweens leave the list only here, so activeCount can include them until
    // then.
    std::erase_if(tweens_, [](const auto& c) { return c->killed || c->completed; });
    for (auto& a : added_) tweens_.push_back(std::move(a));
    added_.clear();
}

void TweenManager::KillOf(const Object& target) {
    for (auto& c : tweens_) {
        // Only marks the tween, so the list keeps its size if a callback calls this during Step.
        if (c->hasTarget && c->target.get() == &target) c->killed = true;
    }
}

void TweenManager::AdoptFrom(TweenManager& other, Scene&) {
    for (auto& c : other.tweens_) {
        // The cores are shared, not moved: stepping both managers afterwards would advance each
        // adopted tween twice. Tweens without a living target are not taken.
        if (c->hasTarget && c->target) tweens_.push_back(c);
    }
}

namespace {
TweenManager& Manager() { return Scene::current().tweens(); }

std::shared_ptr<TweenCore> Bound(GameObject& obj, float duration) {
    auto c = std::make_shared<TweenCore>();
    c->target = Ref<Object>(static_cast<Object&>(obj));
    c->hasTarget = true;
    c->duration = duration;
    return c;
}
}  // namespace

namespace Tweens {

Tween Value(float from, float to, float duration, std::function<void(float)> onUpdate, const Object* owner) {
    auto c = std::make_shared<TweenCore>();
    if (owner) {
        c->target = Ref<Object>(const_cast<Object*>(owner));
        c->hasTarget = true;
    }
    c->duration = duration;
    c->length = [from, to] { return std::fabs(to - from); };
    c->value = [from, to](float e) { return from + (to - from) * e; };
    c->onUpdate = std::move(onUpdate);
    return Manager().Add(c);
}

Tween Move(GameObject& obj, Vector3 to, float duration) {
    auto c = Bound(obj, duration);
    // Held by pointer because begin writes the start point and the other closures, which have
    // their own captures, must see it.
    auto from = std::make_shared<Vector3>();
    Ref<GameObject> r(obj);
    c->begin = [r, from] { if (r) *from = r->transform().position(); };
    c->length = [from, to] { return Vector3::Distance(*from, to); };
    c->apply = [r, from, to](float e) { if (r) r->transform().SetPosition(Vector3::Lerp(*from, to, e)); };
    // For a move, onUpdate therefore receives the eased fraction, not a position.
    c->value = [](float e) { return e; };
    return Manager().Add(c);
}

Tween LocalMove(GameObject& obj, Vector3 to, float duration) {
    auto c = Bound(obj, duration);
    auto from = std::make_shared<Vector3>();
    Ref<GameObject> r(obj);
    c->begin = [r, from] { if (r) *from = r->transform().localPosition(); };
    c->length = [from, to] { return Vector3::Distance(*from, to); };
    c->apply = [r, from, to](float e) { if (r) r->transform().SetLocalPosition(Vector3::Lerp(*from, to, e)); };
    c->value = [](float e) { return e; };
    return Manager().Add(c);
}

Tween MovePath(GameObject& obj, std::vector<Vector3> points, float duration) {
    auto c = Bound(obj, duration);
    struct PathState {
        std::vector<Vector3> pts;
        std::vector<float> cum;
    };
    auto st = std::make_shared<PathState>();
    st->pts = std::move(points);
    Ref<GameObject> r(obj);
    c->begin = [r, st] {
        if (!r) return;
        // The object's own position becomes the first point, and cum holds running distances:
        // (0,0), (3,0), (3,4) give 0, 3, 7.
        st->pts.insert(st->pts.begin(), r->transform().position());
        st->cum.assign(1, 0.f);
        for (size_t i = 1; i < st->pts.size(); ++i)
            st->cum.push_back(st->cum.back() + Vector3::Distance(st->pts[i - 1], st->pts[i]));
    };
    c->length = [st] { return st->cum.empty() ? 0.f : st->cum.back(); };
    c->apply = [r, st](float e) {
        if (!r || st->pts.empty()) return;
        float total = st->cum.back();
        float d = e * total;
        // Finds the segment containing d: with cum 0, 3, 7 and e = 0.5, d is 3.5, i ends at 2 and
        // u is 0.5 / 4 = 0.125.
        size_t i = 1;
        while (i + 1 < st->pts.size() && st->cum[i] < d) ++i;
        // Must precede the reads of cum[i]: an empty points list leaves only the start, and cum[1]
        // does not exist.
        if (st->pts.size() == 1 || total <= 0) { r->transform().SetPosition(st->pts.back()); return; }
        float seg = st->cum[i] - st->cum[i - 1];
        float u = seg > 0 ? (d - st->cum[i - 1]) / seg : 1;
        r->transform().SetPosition(Vector3::Lerp(st->pts[i - 1], st->pts[i], u));
    };
    c->value = [](float e) { return e; };
    return Manager().Add(c);
}

Tween Scale(GameObject& obj, Vector3 to, float duration) {
    auto c = Bound(obj, duration);
    auto from = std::make_shared<Vector3>();
    Ref<GameObject> r(obj);
    c->begin = [r, from] { if (r) *from = r->transform().localScale(); };
    // Extrapolates when the ease passes 1: from 1 to 2, e = 1.1 gives 2.1.
    c->apply = [r, from, to](float e) { if (r) r->transform().SetLocalScale(*from + (to - *from) * e); };
    c->value = [](float e) { return e; };
    return Manager().Add(c);
}

}  // namespace Tweens

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    // Approximates e^-x without calling an exponential: x = 1 gives 1 / 2.715, about 0.368.
    float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
    // Limiting the distance limits the speed. The working target moves with it, so the overshoot
    // test below needs the original.
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // True once out passes the target from either side: going from 0 to 10, an out of 10.2 becomes
    // 10.
    if ((original - current > 0) == (out > original)) {  // do not overshoot
        out = original;
        velocity = (out - original) / dt;
    }
    return out;
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float dt, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 original = target;
    float maxChange = maxSpeed * smoothTime;
    float m = change.Magnitude();
    // Scales the whole vector, so the direction is kept.
    if (m > maxChange) change = change / m * maxChange;
    target = current - change;
    Vector3 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * exp;
    Vector3 out = target + (change + temp) * exp;
    // A positive dot product means out lies beyond the target along the direction of travel.
    if (Vector3::Dot(original - current, out - original) > 0) {  // do not overshoot
        out = original;
        velocity = (out - original) / dt;
    }
    return out;
}

}  // namespace engine
