// Speed changes, joining an inserted ball, merging segments, replacing pushers, backward motion.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/chain/Sphere.h"
#include "game/level/ChainServices.h"
#include "services/Timer.h"
#include "game/level/GameState.h"
#include "game/level/SphereController.h"

using engine::Time;
using engine::Vector3;

// --- Speeds ----------------------------------------------------------------------------------

void Sphere::SetSpeedAtOnce(float v) {
    easing_ = false;
    speed = v;
}

void Sphere::SetSpeed(float v) {
    easing_ = false;
    if (!pushing && !replacingPusher && tweeningTo) {
        ChangeSpeedValue(v, *tweeningTo, GetRemainingTime());
    } else {
        speed = v;
    }
}

void Sphere::ChangeSpeedValue(float from, float to, float time) {
    if (from == to || time <= 0) {
        speed = to;
        return;
    }
    speed = from;
    easing_ = true;
    easeFrom_ = from;
    easeTo_ = to;
    easeTime_ = time;
    easeElapsed_ = 0;
}

// Runs in the tween phase of the frame, after every chain step.
void Sphere::StepSpeedEase(float dt) {
    if (!easing_) return;
    easeElapsed_ += dt;
    if (easeElapsed_ >= easeTime_ - 1e-6f) {
        easing_ = false;
        OnUpdateSpeed(easeTo_);
        OnCompleteUpdateSpeed();
        return;
    }
    OnUpdateSpeed(easeFrom_ + (easeTo_ - easeFrom_) * (easeElapsed_ / easeTime_));
}

// --- Joining ---------------------------------------------------------------------------------

void Sphere::BeginJoining() {
    status = Status::Joining;
    GameState::BeginJoining();
}

namespace {
// Motion along the path, positive toward the hole: a head's speed is a magnitude along its
// direction, and the push of a join opens room toward the hole whichever way the part rolls.
float Velocity(const Sphere& s) { return static_cast<float>(s.direction()) * s.speed; }
}  // namespace

void Sphere::PushHeadToJoin() {
    Sphere* jl = jointLeader.get();
    if (!jl) return;
    Sphere* head = GetHead(jl);
    Sphere* jf = jointFollower.get();
    speedBeforePushing = Velocity(*head);
    pushedHead_ = false;
    // Behind the last ball of a part rolling back there is no room to open: the ball joins the
    // part as it rolls.
    // Nor is a front part already pushed for another ball joining behind it in the same gap.
    if (!jf && (head->direction() < 0 || head->pushing)) {
        jl->OnCut();
        return;
    }
    const float pushed = speedBeforePushing + PUSH_SPEED;
    head->SetSpeedAtOnce(std::abs(pushed));
    head->SetDirection(pushed < 0 ? -1 : 1);
    head->pushing = true;
    pushedHead_ = true;
    jl->OnCut();
    // The part cut off behind rolls on as it did; in a backward push it must hear the push end too.
    if (jf && jf->isHeader() && head->isBackwarding && !jf->isBackwarding) {
        jf->isBackwarding = true;
        jf->speedBeforeBackwarding = head->speedBeforeBackwarding;
    }
}

void Sphere::JoiningStep() {
    Sphere* jf = jointFollower.get();
    Sphere* jl = jointLeader.get();
    std::optional<Vector3> target;
    if (jf) {
        // The ball's place lies between the two in path order, whichever way they roll.
        target = GetPosition(*jf, 1, RADIUS * 2, pathIndex);
    } else if (jl) {
        target = GetPosition(*jl, -1, RADIUS, pathIndex);
    }
    if (!target) {
        MyDestroy();
        GameState::EndJoining();
        return;
    }
    SetPosition(engine::SmoothDamp(position(), *target, velocity, JOIN_TIME, Time::deltaTime()));

    const float since = Time::now() - beginJointTime;
    bool finished = (!jf && since > JOIN_TIME) || (!jl && since > JOIN_TIME) ||
                    (jf && jl && GetDistance(*jf, *jl) > 1.014f);
    // The ball links in at its place, a diameter from its one neighbour (behind the last ball of a
    // part it glides only a radius behind it). A ball on the other side that this place reaches
    // but that the ball never touched on its way in (it glided short of it, or came in from the
    // side and the join time ran out first) is its neighbour all the same, or the ball would link
    // in on top of it.
    if (finished && (jl != nullptr) != (jf != nullptr)) {
        const float reach = 4 * RADIUS + engine::Collider::kContactOffset;
        Sphere* other = jl ? GetPrevious() : GetNext();
        if (other && other->status == Status::Moving &&
            (jl ? GetDistance(*other, *jl) : GetDistance(*jf, *other)) < reach) {
            OnJoiningContact(*other);
            jl = jointLeader.get();
            jf = jointFollower.get();
            finished = !jl || !jf || GetDistance(*jf, *jl) > 1.014f;
        }
    }
    if (!finished) {
        // After the test: the ends read this frame's speed of the front part, which its balls
        // copied from the head before this step.
        if (jf && jl) OutrunJointFollower(*jf, *jl);
        return;
    }

    SetLeader(jl);
    TakePlaceInSharedGap(jl, jf);
    if (!jl) {
        SetPosition(*target);
        tweeningTo = jf->tweeningTo;
        TakeHeadModes(*jf);
        SetSpeed(jf->speed);
    } else {
        Sphere* head = GetHead();
        // In motion along the path (see Velocity): the joined part goes on as the rear part rolls
        // when the front head kept its pushed speed. Stopped or turned meanwhile (a gap, a
        // backward push), the formula would run the joined part back into the rear part: it goes
        // on no slower toward the hole than the rear part.
        float v;
        if (!pushedHead_ && !jf) {
            v = Velocity(*head);
        } else {
            v = Velocity(*jl) - PUSH_SPEED + (jf ? Velocity(*jf) : 0.f) - speedBeforePushing;
            v = std::max(v, jf ? Velocity(*jf) : 0.f);
        }
        // A rear part that came up behind the ball while replacing a pusher has caught up with the
        // part ahead: as at a merge, its bonus and its play state end here, or they would stay
        // with a ball that is no longer a head.
        if (jf && jf->replacingPusher) {
            jf->EndReplacingPusher();
            v -= REPLACE_SPEED;
        }
        // The head of the joined part carries a backward push of the rear part on to its end.
        if (jf && jf->isBackwarding) {
            jf->isBackwarding = false;
            if (!head->isBackwarding) {
                head->isBackwarding = true;
                head->speedBeforeBackwarding = jf->speedBeforeBackwarding;
            }
        }
        for (Sphere* s = head; s; s = s->follower()) {
            if (jf) s->tweeningTo = jf->tweeningTo;
            s->SetDirection(v < 0 ? -1 : 1);
            s->OnDirectionChanged();
            if (s == head) {
                if (head->pendingEndReplacingPusher) {
                    head->pendingEndReplacingPusher = false;
                    v -= REPLACE_SPEED;
                    GameState::EndReplacingPusher();
                }
                if (pushedHead_) head->pushing = false;
                head->SetSpeed(std::abs(v));
            } else {
                s->SetSpeedAtOnce(std::abs(v));
            }
            if (s == this) break;
        }
    }
    // The pusher the ball touched is replaced only by a ball that heads a part: one that links in
    // behind a front neighbour drops the mark, or a removal that copied it later would take a
    // bonus that was never given off the part's speed.
    if (std::exchange(pendingReplacingPusher, false) && !jl) {
        Sphere* next = GetNext();
        if (next && next->type == Type::Pusher) BeginReplacingPusher(next);
    }
    if (controller) controller->lateUpdateSpheres.push_back(this);
}

// The push opens the gap for the ball only while the front part outruns the rear one. A rear part
// that is fast itself (replacing a pusher, or a wave still entering) would close the gap instead
// and run through the front part, so the front head is kept one push ahead of it. The speed the
// chain goes on with at the end stays the rear part's.
void Sphere::OutrunJointFollower(Sphere& jf, Sphere& jl) {
    Sphere* head = GetHead(&jl);
    if (!head || !head->pushing) return;
    const float needed = Velocity(jf) + PUSH_SPEED;
    const float now = Velocity(*head);
    if (now >= needed) return;
    speedBeforePushing += needed - now;
    head->SetSpeedAtOnce(std::abs(needed));
    head->SetDirection(needed < 0 ? -1 : 1);
}

void Sphere::MyLateUpdate() {
    if (status != Status::Joining) return;
    status = Status::Moving;
    ShowWholeShadow(false);  // in the chain now, it moves before its shadow follows
    Settle();
    if (Sphere* jf = jointFollower.get()) jf->SetLeader(this);
    GameState::EndJoining();
    // A part that rolled back to a gap and met the part behind through this ball ends its reversal.
    SphereController::EndUnheldReversal();
    for (Sphere* f = follower(); f; f = f->follower()) f->SetSpeedAtOnce(speed);
    if (controller) controller->OnListSpheresChanged(*this, 3);
}

// The ball just fired lands in its place with a squash and a bounce of its picture (the ball
// itself, and its collider, keep their size).
void Sphere::Settle() {
    engine::GameObject* look = look_.get();
    if (!look) return;
    engine::Ref<engine::GameObject> ref(look);
    engine::Tweens::Value(0, 1, SETTLE_TIME, [ref](float t) {
        if (!ref) return;
        const float s = 1 + 0.22f * std::exp(-5 * t) * std::cos(t * 11.0f);
        ref->transform().SetLocalScale({s, s, 1});
    }, look).OnComplete([ref] {
        if (ref) ref->transform().SetLocalScale({1, 1, 1});
    });
}

// Two shots can land in one gap: the one that links in first becomes the other's neighbour on
// its side, so the other opens room next to it and links to it.
void Sphere::TakePlaceInSharedGap(Sphere* jl, Sphere* jf) {
    if (jl) {
        Sphere* behind = GetPrevious();
        if (behind && behind != jf && behind->status == Status::Joining && behind->jointLeader.get() == jl)
            behind->jointLeader = this;
    }
    if (jf) {
        Sphere* ahead = GetNext();
        if (ahead && ahead != jl && ahead->status == Status::Joining && ahead->jointFollower.get() == jf)
            ahead->jointFollower = this;
    }
}

void Sphere::OnJoiningContact(Sphere& other) {
    // A ball still gliding in is no neighbour to link to.
    if ((jointLeader && jointFollower) || other.status == Status::Joining) return;
    int i = ListIndex();
    if (!jointLeader && &other == GetNext(i)) {
        if (other.type == Type::Pusher) {
            pendingReplacingPusher = true;
            return;
        }
        jointLeader = &other;
        PushHeadToJoin();
        return;
    }
    if (!jointFollower && &other == GetPrevious(i)) {
        jointFollower = &other;
        // A part rolling back was left unpushed while nothing was behind the ball; now there is.
        if (jointLeader && !pushedHead_) PushHeadToJoin();
    }
}

// --- Merging ---------------------------------------------------------------------------------

void Sphere::Merge(Sphere& other) {
    if (status != Status::Moving || !isHeader() || other.status != Status::Moving || &other != GetNext()) return;
    if (!TouchesAlongPath(other)) return;  // the controller merges them once they meet on the path
    // A part rolling back to a gap meets the part behind it; in a backward push that part runs
    // backward too.
    const Sphere* frontHead = GetHead(&other);
    const bool reversing = other.direction() != direction() ||
                           (isBackwarding && frontHead && frontHead->direction() < 0 && !frontHead->isBackwarding);
    if (other.type == Type::Pusher) {
        BeginReplacingPusher(&other);
        return;
    }
    if (replacingPusher && !pushing) {
        EndReplacingPusher();
        SetSpeed(SpeedWithoutReplaceBonus());
    }
    for (Sphere* s = &other; s; s = s->isHeader() ? nullptr : s->leader()) {
        s->tweeningTo = tweeningTo;
        if (s->direction() != direction()) s->SetDirection(direction());
        if (s->isHeader()) {
            if (replacingPusher && pushing) {
                replacingPusher = false;
                s->pendingEndReplacingPusher = true;
            }
            if (pendingEndReplacingPusher) {
                pendingEndReplacingPusher = false;
                s->pendingEndReplacingPusher = true;
            }
            if (pushing) {
                pushing = false;
                s->pushing = true;
            }
            // The backward push ends for the joined part at its new head.
            if (isBackwarding) {
                isBackwarding = false;
                if (!s->isBackwarding) {
                    s->isBackwarding = true;
                    s->speedBeforeBackwarding = speedBeforeBackwarding;
                }
            }
            s->SetSpeed(speed);
        } else {
            s->SetSpeedAtOnce(speed);
        }
    }
    SetLeader(&other);
    if (reversing && controller) {
        engine::Ref<Sphere> self(this);
        engine::Ref<SphereController> ctl = controller;
        ++SphereController::pendingReversingEnds;
        Timer::Schedule(*controller, 0, [self, ctl] {
            --SphereController::pendingReversingEnds;
            GameState::EndReversing();
            if (ctl && self) ctl->OnListSpheresChanged(*self, 3);
        });
    }
}

bool Sphere::TouchesAlongPath(const Sphere& ahead) const {
    // The reach of a contact between two ball volumes, measured along the path: where the path
    // doubles back, balls touch across the bend that are still apart on it, and merging them
    // would pull the rear segment forward at a jump.
    const float reach = 2 * RADIUS + engine::Collider::kContactOffset;
    if ((position() - ahead.position()).SqrMagnitude() >= reach * reach) return false;
    return GetDistance(*this, ahead) < reach;
}

bool Sphere::MergeIfTouching(Sphere& ahead) {
    if (status != Status::Moving || ahead.status != Status::Moving || !isHeader()) return false;
    if (!TouchesAlongPath(ahead)) return false;
    Merge(ahead);
    return true;
}

// --- Pushers and backward motion ---------------------------------------------------------------

void Sphere::BeginReplacingPusher(Sphere* pusher) {
    if (pusher) pusher->Explode();
    if (ListIndex() != 0 && !GameState::IsReplacingPusher() && !leader()) {
        SetSpeedAtOnce(speed + REPLACE_SPEED);
        replacingPusher = true;
        GameState::BeginReplacingPusher();
    }
}

float Sphere::SpeedWithoutReplaceBonus() const { return std::max(speed - REPLACE_SPEED, 0.f); }

// A pending end stands for a replacement whose play state is still pushed: dropping it ends that
// state too, or the cannon would wait for it for good.
void Sphere::EndReplacingPusher() {
    if (replacingPusher || pendingEndReplacingPusher) GameState::EndReplacingPusher();
    replacingPusher = false;
    pendingEndReplacingPusher = false;
}

// The modes belong to a segment's head: a ball that joins ahead of the head becomes the head and
// carries them on, so the merge, the join end, a stop or the backward end still finds them.
void Sphere::TakeHeadModes(Sphere& oldHead) {
    replacingPusher = std::exchange(oldHead.replacingPusher, false);
    pendingEndReplacingPusher = std::exchange(oldHead.pendingEndReplacingPusher, false);
    pushing = std::exchange(oldHead.pushing, false);
    if (oldHead.isBackwarding) {
        isBackwarding = true;
        speedBeforeBackwarding = oldHead.speedBeforeBackwarding;
        oldHead.isBackwarding = false;
    }
}

void Sphere::BeginBackwarding() {
    isBackwarding = true;
    speedBeforeBackwarding = speed;
    SetSpeedAtOnce(BACKWARD_SPEED);
    SetDirection(-1);
}

void Sphere::EndBackwarding() {
    isBackwarding = false;
    SetSpeed(speedBeforeBackwarding);
    SetDirection(1);
}
