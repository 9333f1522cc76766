// What a contact means for a ball, insertion of a shot, the groups of equal balls, removal.
#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/bosses/Timers.h"
#include "game/chain/FollowTarget.h"
#include "game/chain/Sphere.h"
#include "game/items/FallingBomb.h"
#include "game/items/Item.h"
#include "game/level/ChainServices.h"
#include "game/level/GameState.h"
#include "game/level/MainController.h"
#include "game/level/SphereController.h"
#include "game/shooter/BallShooter.h"
#include "game/shooter/PlayUtils.h"
#include "game/shooter/ScoreNumber.h"

using engine::Time;
using engine::Vector3;

namespace {
// Uniform integer from lo to hi inclusive.
int Between(int lo, int hi) { return engine::Random::Range(lo, hi + 1); }
}  // namespace

// Spawns a named effect, or does nothing when PlayUtils or the template is missing. A life of 0
// schedules no removal here; `follow` keeps the effect at the ball while it moves.
void Sphere::Effect(const char* name, Vector3 at, float life, bool follow) {
    PlayUtils* pu = PlayUtils::instance;
    if (!pu) return;
    const engine::Template* t = pu->Effect(name);
    if (!t || !*t) return;
    auto& fx = scene().Instantiate(*t, at, {});
    if (follow) fx.AddComponent<FollowTarget>().target = &gameObject();
    if (life > 0) engine::Destroy(fx, life);
}

// --- Contact dispatch --------------------------------------------------------------------------

void Sphere::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& o = other.gameObject();
    const std::string& tag = o.tag();
    if (tag == "Sphere") {
        if (Sphere* s = o.GetComponent<Sphere>()) OnSphereContact(*s);
        return;
    }
    HazardContact(o, tag);
}

void Sphere::OnTriggerExit(engine::Collider& other) {
    engine::GameObject& o = other.gameObject();
    // A shot that leaves the pusher before landing must forget it, or Insertion would still plan
    // to take the pusher's place.
    if (!o.CompareTag("Sphere") || status != Status::Flying) return;
    Sphere* s = o.GetComponent<Sphere>();
    if (s && s->type == Type::Pusher) touchedPusher.reset();
}

// Sorts contacts with things other than balls by tag and by this ball's state; the first matching
// branch wins. Branches for `flying` concern the shot, those for `moving` a chain ball that is
// iced, repainted or removed. Both flags are read once at entry, so a status change inside a
// branch does not open another. The repeated thunder and Bullet tags are told apart by iceLayer: a
// bare ball gets its first layer, an iced one a further layer.
void Sphere::HazardContact(engine::GameObject& o, const std::string& tag) {
    const bool flying = status == Status::Flying, moving = status == Status::Moving;
    const Vector3 here = position() - Vector3(0, 0, 1);
    auto endShotHere = [&] {
        // Ends the flight and drops the shadow before the burst, so that MyDestroy finds none to
        // keep on show while the ball shrinks.
        GameState::EndFlying();
        DestroyShadow();
    };
    auto recolor = [&](auto change) {
        // The effect, the end of the flight and the sound follow even when `change` decides to
        // leave the ball alone.
        change();
        Effect("colorExplosion", here, 3, true);
        GameState::EndFlying();
        PlaySound(Sound::Others::ChangeColor, 0.5f);
    };
    // Pushers, hidden, black and ghost balls keep their look; thunder5 below uses a wider test and
    // repaints hidden and black ones too.
    const bool recolorable = moving && type != Type::Pusher && type != Type::Hidden && type != Type::Black && type != Type::Ghost;

    if (tag == "Item" && flying) {
        // The item takes the shot first, whichever side hears the contact first; its effect ends
        // the flight. A shot it does not take (an item already spent) bursts here.
        if (gameObject().GetComponent<FallingBomb>()) return;  // a rain bomb is no shot
        Item* item = o.GetComponent<Item>();
        // A changed status means the item has already dealt with this shot, even if Touch returned
        // false.
        if (item && (item->Touch(*this) || status != Status::Flying)) return;
        endShotHere();
        Explode();
    } else if (tag == "BallTime" && flying) {
        endShotHere();
        engine::Destroy(o);
        const Vector3 at = position();
        Explode();
        const int k = Between(1, 4);
        if (TimerCountdown::instance) TimerCountdown::instance->AddSeconds(k);
        PlayUtils* pu = PlayUtils::instance;
        // k seconds use picture k - 1, so 3 seconds show time[2]; a shorter list shows none.
        if (pu && k <= static_cast<int>(pu->time.size()) && pu->time[k - 1]) {
            auto& fx = scene().Instantiate(pu->time[k - 1], at);
            engine::Destroy(fx, 2);
        }
    } else if (tag == "ItemBoomb" && flying) {
        endShotHere();
        if (BallShooter::instance) BallShooter::instance->CreateThunder();
        engine::Destroy(o);
        Explode();
    } else if (tag == "Bullet" && moving && iceLayer == 0 && type != Type::Ghost) {
        Freeze(true);
    } else if (tag == "Fire" && flying && type != Type::Ghost) {
        Effect("bombExplosion", o.transform().position() - Vector3(0, 0, 1), 1, false);
        o.SetActive(false);
        if (UltimateIceBoom::instance) UltimateIceBoom::instance->Defuse();
        GameState::EndFlying();
        PlaySound(Sound::Others::Explosion, 0.5f);
    } else if (tag == "thunder" && moving && iceLayer == 0 && type != Type::Ghost) {
        Freeze(true);
    } else if (tag == "thunder1" && recolorable) {
        recolor([&] {
            SetMaterial(6);
            type = Type::Black;
        });
    } else if (tag == "thunder2" && recolorable) {
        recolor([&] {
            SetMaterial(7);
            BecomeHidden();
        });
    } else if ((tag == "thunder3" || tag == "thunder4") && recolorable) {
        recolor([&] {
            if (tag == "thunder4" && Between(0, 1) != 1) return;
            int k = Between(6, 7);
            SetMaterial(k);
            if (k == 6) {
                SphereController::ChangeSphereType(*this, Type::Black);
            } else {
                BecomeHidden();
            }
        });
    } else if (tag == "thunder5" && moving && type != Type::Pusher && type != Type::Ghost) {
        recolor([&] {
            int k = Between(0, SphereController::ballColor - 1);
            SetMaterial(k);
            SphereController::ChangeSphereType(*this, ColorType(k));
            hiddenType = ColorType(SphereController::GetNormalRandom());
        });
    } else if (tag == "Ball1" && flying) {
        endShotHere();
        engine::Destroy(o);
        Explode();
    } else if (tag == "vatcan" && flying) {
        endShotHere();
        Vector3 at = o.transform().position();
        o.SetActive(false);
        Effect("bombExplosion", at, 2, false);
        PlaySound(Sound::Others::Explosion, 0.5f);
        engine::Destroy(o);
        Explode();
    } else if (tag == "BallThuong" && flying) {
        GameState::EndFlying();
        Effect("bombExplosion", o.transform().position(), 0, false);
        PlaySound(Sound::Others::Explosion, 0.5f);
        DestroyShadow();
        engine::Destroy(o);
        Explode();
    } else if ((tag == "thunder" || tag == "Bullet") && moving && iceLayer != 0 && type != Type::Ghost) {
        Freeze(false);
    } else if (tag == "xoabang" && moving && iceLayer != 0 && type != Type::Ghost) {
        RemoveIce();
        Effect("colorExplosion", here, 1, false);
        GameState::EndFlying();
        PlaySound(Sound::Others::ChangeColor, 0.5f);
    } else if (tag == "bua" && moving && type != Type::Pusher) {
        RemoveIce();
        MyDestroy();
        Effect("colorExplosion", here, 1, true);
        GameState::EndFlying();
        if (controller) controller->ArrangeSpheres(true);
        PlaySound(Sound::Others::ChangeColor, 0.5f);
    }
}

// The census counts a hidden ball under the colour it hides, so that colour is counted here: it
// leaves the census again when the ball is revealed and destroyed, or destroyed while hidden.
void Sphere::BecomeHidden() {
    SphereController::ChangeSphereType(*this, Type::Hidden);
    hiddenType = ColorType(SphereController::GetNormalRandom());
    SphereController::Add2ListTypes(hiddenType);
}

void Sphere::Freeze(bool firstLayer) {
    // Four layers is the most this method builds up; a further hit does nothing at all.
    if (!firstLayer && iceLayer >= 4) return;
    iceLayer = firstLayer ? 1 : iceLayer + 1;
    ShowIce();
    Effect("colorExplosion", position() - Vector3(0, 0, 1), 1, false);
    if (type == Type::Pusher && iceCover) {
        engine::Destroy(*iceCover);
        iceCover.reset();
    }
    GameState::EndFlying();
    PlaySound(Sound::Others::ChangeColor, 0.5f);
}

// --- Ball to ball ------------------------------------------------------------------------------

void Sphere::DestroyTogetherWithShot(Sphere& ghost, const char* effect) {
    Sphere* f = ghost.follower();
    // Read before either ball is destroyed, since OnRemove clears the links. With no ball ahead of
    // the ghost in the list and the pusher right behind it, the pusher explodes too and the score
    // rises by 10000.
    if (f && f->type == Type::Pusher && !ghost.GetNext()) {
        f->Explode();
        if (ScoreNumber::instance) ScoreNumber::instance->AddScore(10000);
    }
    --c;
    Effect(effect, ghost.position() - Vector3(0, 0, 1), 3, false);
    MyDestroy();
    ghost.MyDestroy();
}

// Decides what a touch between two balls means. For a flying shot meeting a rolling ball the order
// of the tests is the priority: a bomb works even on a ghost, a ghost takes any other shot with
// it, and a timed bomb is looked at only after thunder, ultimate and fire shots. A shot that
// matches no case is inserted into the chain. Two rolling balls may merge, and a joining ball has
// its own handler.
void Sphere::OnSphereContact(Sphere& other) {
    if (status == Status::Flying && other.status == Status::Moving) {
        controller = other.controller;
        SphereController* ctl = controller.get();
        // Any such touch costs an iced ball one layer, whatever the shot then does.
        if (other.iceLayer > 0) other.BreakIce();
        if (other.type == Type::Pusher) {
            // A pusher is only remembered: the shot flies on, and Insertion uses the contact if a
            // ball is hit next.
            touchedPusher = &other;
            return;
        }
        const Vector3 atOther = other.position() - Vector3(0, 0, 1);
        if (type == Type::Bomb) {
            Effect("bombExplosion", atOther, 0, false);
            MyDestroy();
            if (ctl) ctl->OnBombTouchSphere(other);
            PlaySound(Sound::Others::Explosion, 0.5f);
        } else if (other.type == Type::Ghost) {
            DestroyTogetherWithShot(other, "GhostExplosion");
            if (ctl) ctl->ArrangeSpheres(true);
            GameState::EndFlying();
            PlaySound(Sound::Others::ChangeColor, 0.5f);
        } else if (type == Type::Thunder) {
        } else if (type == Type::Ultimate) {
            // Up to three balls, the one hit and one on each side. The list is complete before the
            // first removal, which unlinks the neighbours.
            for (Sphere* s : other.GetAroundSpheres(1)) {
                s->Effect("colorExplosion", s->position() - Vector3(0, 0, 1), 3, true);
                s->RemoveIce();
                s->MyDestroy();
            }
            GameState::EndFlying();
            if (ctl) ctl->ArrangeSpheres(true);
            PlaySound(Sound::Others::ChangeColor, 0.5f);
        } else if (type == Type::Fire) {
            Effect("colorExplosion", atOther, 0, false);
            MyDestroy();
            if (ctl) ctl->OnFireTouchSphere(other);
        } else if (other.type == Type::BombTime) {
            DestroyTogetherWithShot(other, "Bomtime");
            if (ctl) ctl->ArrangeSpheres(false);
            GameState::EndFlying();
            PlaySound(Sound::Others::Bomtime, 0.5f);
        } else if (type == Type::Color) {
            MyDestroy();
            // Up to five balls take the shot's colour, two on each side of the one hit.
            for (Sphere* s : other.GetAroundSpheres(2)) {
                s->SetMaterial(colorIndex);
                SphereController::ChangeSphereType(*s, ColorType(colorIndex));
                s->Effect("colorExplosion", s->position() - Vector3(0, 0, 1), 3, true);
            }
            GameState::EndFlying();
            if (ctl) ctl->ArrangeSpheres(false);
            PlaySound(Sound::Others::ChangeColor, 0.5f);
        } else if (type == Type::Arrow || type == Type::Laser) {
            other.RemoveIce();
            other.Effect("bombExplosion", atOther, 3, true);
            other.MyDestroy();
            GameState::EndFlying();
            if (ctl) ctl->ArrangeSpheres(false);
            PlaySound(type == Type::Arrow ? Sound::Others::ChangeColor : Sound::Others::Bomtime, 0.5f);
        } else {
            Insertion(other);
        }
        return;
    }
    // A follower rests against its leader, so it is a head's contact that can close a gap between
    // two parts.
    if (status == Status::Moving && isHeader() && other.status == Status::Moving) return Merge(other);
    if (status == Status::Joining) OnJoiningContact(other);
}

// Lands a shot in the chain beside `o`. It works out two candidate places, A a diameter toward the
// hole and B a diameter toward the entry, picks one, and puts the shot into the controller's list
// there. The neighbours are recorded in jointLeader and jointFollower, apart from the leader and
// follower links, which are not set here.
void Sphere::Insertion(Sphere& o) {
    PlaySound(Sound::Others::Hit, 0.5f);
    GameState::EndFlying();
    BeginJoining();

    int scratch = 0;
    std::optional<Vector3> pa = GetPosition(o, 1, RADIUS * 2, scratch);
    std::optional<Vector3> pb = GetPosition(o, -1, RADIUS * 2, scratch);
    Vector3 A, B;
    if (pa && pb) {
        A = *pa;
        B = *pb;
    } else {
        // Near an end of the path one place may not exist; both are then taken on a straight line
        // so that they can still be compared.
        Vector3 u = (o.destination() - o.position()).Normalized();
        A = o.position() + u * (RADIUS * 2);
        B = o.position() - u * (RADIUS * 2);
    }
    const Vector3 p = position();
    const float dA = Vector3::Distance(p, A), dB = Vector3::Distance(p, B);
    const float aA = Vector3::Angle(flyingDirection, A - p), aB = Vector3::Angle(flyingDirection, B - p);
    // The nearer place wins unless the distances are within a factor of 1.5 and the flight points
    // clearly better at the other. With dA 0.4 and dB 0.5, 0.4 exceeds 0.33, so angles of 40 for A
    // and 20 for B give B, as 20 is under 26.7. With dA 0.3 the place is A at any angle.
    bool placeA;
    if (dA < dB) placeA = !(dA > dB / 1.5f && aB < aA / 1.5f);
    else placeA = dB > dA / 1.5f && aA < aB / 1.5f;

    SphereController* ctl = controller.get();
    const int oi = ctl ? ctl->IndexOf(o) : -1;
    if (placeA) {
        jointLeader = o.isHeader() ? nullptr : o.leader();
        jointFollower = &o;
        // The list runs from front to rear: index oi puts the shot ahead of `o`, and oi + 1 below
        // puts it behind.
        if (ctl) ctl->Insert(*this, oi);
    } else {
        jointLeader = &o;
        jointFollower = o.follower();
        if (ctl) ctl->Insert(*this, oi + 1);
    }
    PushHeadToJoin();
    beginJointTime = Time::now();
    // With no ball in front of the place and the pusher still touched, the shot is marked to
    // replace the pusher.
    if (!jointLeader && touchedPusher) pendingReplacingPusher = true;
}

// --- Groups ------------------------------------------------------------------------------------

std::vector<Sphere*> Sphere::GetTheSames() {
    std::vector<Sphere*> out;
    if (type == Type::Ghost) return out;
    // Walks to the front of the run first, then collects toward the rear, so the result is ordered
    // front to rear. Two neighbours both marked willExplode count as linked even when their types
    // differ.
    Sphere* front = this;
    while (Sphere* l = front->leader()) {
        if (l->type == type || (l->willExplode && front->willExplode)) front = l;
        else break;
    }
    out.push_back(front);
    for (Sphere* s = front;;) {
        Sphere* f = s->follower();
        if (!f || !(f->type == type || (f->willExplode && s->willExplode))) break;
        out.push_back(f);
        s = f;
    }
    return out;
}

std::optional<std::vector<Sphere*>> Sphere::GetTheSamesOfMultiColor() {
    std::vector<std::vector<Sphere*>> candidates;
    Sphere* nl = newLeader();
    Sphere* nf = newFollower();
    auto join = [](std::vector<Sphere*> a, const std::vector<Sphere*>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // With a neighbour on both sides the ball joins both runs, whether or not their colours agree.
    if (nl && nf) {
        candidates.push_back(join(join(nl->GetTheSames(), {this}), nf->GetTheSames()));
    } else if (nf) {
        candidates.push_back(join({this}, nf->GetTheSames()));
        // The ball can also take its two nearest neighbours whatever their colours. With red and
        // then blue behind it, the run gives 2 balls and this group 3, so the group wins.
        if (Sphere* ff = nf->newFollower()) candidates.push_back({this, nf, ff});
    } else if (nl) {
        candidates.push_back(join(nl->GetTheSames(), {this}));
        if (Sphere* ll = nl->newLeader()) candidates.push_back({this, nl, ll});
    }
    if (candidates.empty()) return std::nullopt;
    // A tie keeps the earlier candidate, the run.
    size_t best = 0;
    for (size_t i = 1; i < candidates.size(); ++i)
        if (candidates[i].size() > candidates[best].size()) best = i;
    return candidates[best];
}

// Returns the balls ahead, nearest first, then this one, then those behind; the pusher ends the
// rear part and is not included.
std::vector<Sphere*> Sphere::GetAroundSpheres(int radius) {
    std::vector<Sphere*> ahead;
    for (Sphere* s = leader(); s && static_cast<int>(ahead.size()) < radius; s = s->leader()) ahead.push_back(s);
    std::vector<Sphere*> out(ahead.begin(), ahead.end());
    out.push_back(this);
    int n = 0;
    for (Sphere* s = follower(); s && n < radius && s->type != Type::Pusher; s = s->follower(), ++n) out.push_back(s);
    return out;
}

// --- Removal -----------------------------------------------------------------------------------

void Sphere::Explode() {
    // Set before MyDestroy, which reads it to choose the shrinking end over the immediate one.
    status = Status::Exploding;
    MyDestroy();
    Effect("sphereExplosion", position(), 0, false);
}

// Unlinks the ball, schedules its objects for removal and tells the listeners. An exploding ball
// shrinks for 0.4 seconds with its whole shadow on show, any other goes at once. The order
// matters: OnRemove needs the old status and links, the listeners still see the old status, and
// Destroyed comes last.
void Sphere::MyDestroy() {
    if (status == Status::Destroyed) return;  // every ball leaves the chain once
    OnRemove();
    if (status == Status::Exploding) {
        if (auto* col = gameObject().GetComponent<engine::Collider>()) col->enabled = false;
        engine::Destroy(gameObject(), 0.4f);
        if (shadow) {
            ShowWholeShadow(true);
            engine::Destroy(*shadow, 0.4f);
        }
        engine::Tweens::Scale(gameObject(), {0, 0, 0}, 0.4f);
    } else {
        engine::Destroy(gameObject());
        if (shadow) engine::Destroy(*shadow);
        // Only balls that rolled into the hole count; the pusher and trace balls do not.
        if (isFallingHole && type != Type::Pusher && type != Type::Trace && MainController::instance)
            MainController::instance->IncreaseFallingHole();
    }
    if (iceCover) engine::Destroy(*iceCover, status == Status::Exploding ? 0.4f : 0.f);
    // A copy, so a listener that adds or removes listeners does not disturb this loop.
    auto listeners = onDestroyed;
    for (auto& fn : listeners) fn(*this);
    status = Status::Destroyed;
}

void Sphere::OnRemove() {
    if (Sphere* f = follower()) {
        // Only the head is marked as running backward; the rear part runs backward with it and must
        // come forward again when the effect ends, so it takes the mark.
        const Sphere* head = isBackwarding ? this : GetHead();
        // A join's push drives the part that ends at the joining ball's front neighbour. A removal
        // inside that part leaves the neighbour in the piece behind it: the push, and a bonus end
        // pending with it, go on with that piece (handed on below), or nothing would keep it ahead
        // of a faster part behind the joining ball.
        if (Sphere* pushed = GetHead(); pushed != this && pushed->pushing) {
            pushed->pushing = false;
            pushing = true;
            if (std::exchange(pushed->pendingEndReplacingPusher, false)) pendingEndReplacingPusher = true;
        }
        // Cut after the walks above; from here `f` is the head of its own part.
        f->_leader.reset();
        if (status == Status::Moving || (status == Status::Exploding && f->status == Status::Moving)) {
            // The bonus may no longer be in the speed (copied from the head before a join reset it).
            if (replacingPusher || pendingReplacingPusher) speed = SpeedWithoutReplaceBonus();
            // The new head takes over what drives a part: the speed target, the push and the
            // backward mark.
            f->tweeningTo = tweeningTo;
            f->pushing = pushing;
            // A bonus still pending goes on with the push: the join end takes it off.
            f->pendingEndReplacingPusher = std::exchange(pendingEndReplacingPusher, false);
            if (head->isBackwarding) {
                f->isBackwarding = true;
                f->speedBeforeBackwarding = head->speedBeforeBackwarding;
            }
            f->SetSpeed(speed);
            // These balls would copy the speed on their next step; setting it now keeps the part
            // uniform until then.
            for (Sphere* s = f->follower(); s; s = s->follower()) s->SetSpeedAtOnce(speed);
        } else if (status == Status::Exploding && f->status == Status::Exploding) {
            // A group exploding at a pushed head: the push, and a bonus pending with it, go on
            // through the group to the part behind it, or the ball joining for it never gets room.
            if (std::exchange(pushing, false)) f->pushing = true;
            if (std::exchange(pendingEndReplacingPusher, false)) f->pendingEndReplacingPusher = true;
        }
    }
    if (Sphere* l = leader()) l->_follower.reset();
    _follower.reset();
    _leader.reset();
    // Comes after the hand-over above, which still reads replacingPusher.
    EndReplacingPusher();
}
