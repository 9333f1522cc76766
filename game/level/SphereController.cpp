// Spawning of a path's waves, the colour generator, the census and the resolution of a change.
#include "game/level/SphereController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "game/chain/Paths.h"
#include "game/chain/Sphere.h"
#include "game/level/GameState.h"
#include "game/level/MainController.h"
#include "game/level/WaveList.h"
#include "game/shooter/BallShooter.h"
#include "game/shooter/PlayUtils.h"
#include "game/shooter/QuillonUtils.h"
#include "game/shooter/ScoreNumber.h"
#include "services/CUtils.h"

using engine::Time;
using engine::Vector3;
using Type = SphereKinds::Type;

SphereController* SphereController::instance = nullptr;
Attacks SphereController::attacks;
std::vector<SphereType> SphereController::currentTypes;
int SphereController::lastSphere = 0;
int SphereController::sameSpheres = 0;
float SphereController::beginDelayTime = 0;
bool SphereController::isPausing = false;
float SphereController::endPausedTime = 0;
int SphereController::pendingReverses = 0;
float SphereController::orphanedReversingSince = -1;
int SphereController::orphanedPartsTurned = 0;
int SphereController::orphanedStatesReleased = 0;
int SphereController::pendingReversingEnds = 0;
int SphereController::a = 0;
int SphereController::ballColor = 5;

namespace {
const Waypoints kNoPath;
int Between(int lo, int hi) { return engine::Random::Range(lo, hi + 1); }
}  // namespace

void SphereController::ResetLevelStatics() {
    isPausing = false;
    endPausedTime = 0;
    pendingReverses = 0;
    orphanedReversingSince = -1;
    orphanedPartsTurned = orphanedStatesReleased = 0;
    pendingReversingEnds = 0;
    currentTypes.clear();
}

const Waypoints& SphereController::waypoints() const {
    if (!Paths::instance || index < 0 || index > 1) return kNoPath;
    return Paths::instance->waypoints[index];
}

int SphereController::IndexOf(const Sphere& s) const {
    for (size_t i = 0; i < spheres.size(); ++i)
        if (spheres[i].get() == &s) return static_cast<int>(i);
    return -1;
}

Sphere* SphereController::At(int i) const {
    return i >= 0 && i < static_cast<int>(spheres.size()) ? spheres[i].get() : nullptr;
}

// --- Life cycle --------------------------------------------------------------------------------

void SphereController::Awake() {
    instance = this;
    currentTypes.clear();
}

void SphereController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SphereController::Start() {
    SetUpScene();
    if (BallShooter::instance) BallShooter::instance->SetUp(attacks);
    StartRoutine(SpawnRoutine());
    ballColor = attacks.colorBall;
}

void SphereController::SetUpScene() {
    defaultSpeed = attacks.speed;
    engine::Scene& sc = scene();
    if (engine::GameObject* q = sc.FindWithTag("Quad")) sc.Destroy(*q);
    if (engine::GameObject* p = sc.FindWithTag("Paths")) sc.Destroy(*p);
    // Destroyed objects keep answering until the end of the frame: untag them so the new copies
    // are the ones found from now on.
    for (const char* tag : {"Quad", "Paths"})
        for (engine::GameObject* o : sc.FindGameObjectsWithTag(tag))
            if (o->destroying()) o->SetTag("Untagged");
    if (const engine::Template* t = sc.FindTemplate(attacks.quad)) {
        auto& q = sc.Instantiate(*t);
        q.transform().SetRotation({});
    }
    if (const engine::Template* t = sc.FindTemplate(attacks.paths)) {
        auto& p = sc.Instantiate(*t);
        p.transform().SetRotation({});
    }
}

void SphereController::Update() {
    MergeTouchingSegments();
    for (size_t i = 0; i < spheres.size(); ++i) {
        if (Sphere* s = spheres[i].get()) s->MyUpdate();
    }
    while (!lateUpdateSpheres.empty()) {
        engine::Ref<Sphere> s = lateUpdateSpheres.front();
        lateUpdateSpheres.erase(lateUpdateSpheres.begin());
        if (s) s->MyLateUpdate();
    }
    ResumeIfStranded();
    if (index == 0) ReleaseOrphanedReversing();
}

// A segment that reaches the one ahead joins it: the contact that merges them may have begun
// while something else stood between them in the list.
void SphereController::MergeTouchingSegments() {
    for (int i = 1; i < Count(); ++i) {
        Sphere* s = At(i);
        Sphere* ahead = At(i - 1);
        if (s && ahead && s->isHeader()) s->MergeIfTouching(*ahead);
    }
}

bool SphereController::IsStranded() const {
    // Every wave is out, the whole chain stands still, and no ball left can be matched: nothing
    // will ever push it or clear it.
    // Shots in the air do not count: a player throwing balls away must not keep the chain parked.
    if (!completeSpawning || spheres.empty() || isPausing || GameState::IsJoining() || GameState::IsReversing() ||
        GameState::IsReplacingPusher() || GameState::IsBackwarding())
        return false;
    for (const auto& r : spheres) {
        const Sphere* s = r.get();
        if (!s || s->status != Sphere::Status::Moving || s->speed != 0) return false;
        if (SphereKinds::IsColor(s->type) || s->type == Type::MultiColor || s->type == Type::Hidden) return false;
    }
    return true;
}

void SphereController::ResumeIfStranded() {
    if (!IsStranded()) {
        strandedSince_ = -1;
        return;
    }
    if (strandedSince_ < 0) strandedSince_ = Time::now();
    if (Time::now() - strandedSince_ < STRANDED_WAIT) return;
    strandedSince_ = -1;
    // The rear segment rolls on toward the hole at the level speed and pushes the rest.
    Sphere* rear = At(Count() - 1);
    if (Sphere* head = rear ? rear->GetHead() : nullptr) head->SetSpeed(defaultSpeed);
}

// --- Spawning ----------------------------------------------------------------------------------

engine::Routine SphereController::SpawnRoutine() {
    co_await engine::Wait(0.5f);
    PlayUtils* pu = PlayUtils::instance;
    int traceIndex = attacks.numPaths - 1;
    if (pu && traceIndex >= 0 && traceIndex < static_cast<int>(pu->trace.size()) && pu->trace[traceIndex]) {
        auto& obj = scene().Instantiate(pu->trace[traceIndex]);
        if (Sphere* t = obj.GetComponent<Sphere>()) t->Init(*this);
    }
    co_await engine::Wait(3.0f);

    bool first = true;
    for (const Attack& wave : attacks.attacks) {
        beginDelayTime = Time::now();
        while (Time::now() - beginDelayTime < wave.delay) {
            co_await engine::Wait(0.2f);
            if (spheres.empty()) {
                co_await engine::Wait(1.0f);
                break;
            }
        }
        if (first && index == 1) co_await engine::Wait(static_cast<float>(Between(4, 7)));
        first = false;
        while (isPausing && Time::now() < endPausedTime) co_await engine::Wait(endPausedTime - Time::now());
        while (GameState::IsBackwarding() || (!spheres.empty() && DistanceToLast() < 1.04f)) co_await engine::Wait(1.0f);

        if (wave.listBalls.empty()) co_await RandomWave(wave);
        else co_await ListedWave(wave);
    }
    completeSpawning = true;
    // A wave that ends on an empty chain (its last count came when the chain was empty) leaves
    // no removal to report the clearing, and neither does a path without waves: report it here,
    // once, or the level could never be won.
    if (spheres.empty()) {
        if (lastRemoved) GiveComplimentOnComplete(lastRemoved->first, lastRemoved->second);
        if (MainController::instance) MainController::instance->OnCompletePath(index);
    }
}

engine::Routine SphereController::RandomWave(const Attack& wave) {
    PlayUtils* pu = PlayUtils::instance;
    int colorTemplates = pu ? static_cast<int>(pu->spheres.size()) : SphereKinds::NUM_COLORS;
    lastSphere = Between(0, colorTemplates - 1);
    // The countdown below runs once before it tests k, so it needs one ball at least; the record
    // loader refuses less, and a hand-made record still ends its wave.
    const int n = std::max(Between(wave.ballFrom, wave.ballTo), 1);
    std::vector<int> candidates;
    for (int k = 2; k <= n; ++k) candidates.push_back(k);
    std::vector<int> hidden = GetRandomValues(candidates, wave.numHidden);
    std::vector<int> black = GetRandomValues(candidates, wave.numBlack);
    std::vector<int> ghost = GetRandomValues(candidates, wave.numGhost);
    auto in = [](const std::vector<int>& v, int k) { return std::find(v.begin(), v.end(), k) != v.end(); };

    Spawn(true);
    endSlowDownTime = Time::now() + GetSlowDownTime();
    co_await engine::NextFrame();

    int k = n;
    for (;;) {
        if (spheres.empty()) {
            if (k != 1) Spawn(true);
            --k;
        } else {
            float d = DistanceToLast();
            if (d >= 1.04f && k != 1) {
                Spawn(true);
                --k;
            } else if (d >= 1.04f) {
                // The pusher drives the wave from behind. Linked to a last ball this far off, it
                // would jump onto it and, behind a segment standing at a gap, never move again:
                // it rolls in on its own and pushes when it arrives.
                Spawn(true, Type::Pusher);
                --k;
            } else if (d >= 0.52f) {
                std::optional<Type> t;
                if (k == 1) t = Type::Pusher;
                else if (in(hidden, k)) t = Type::Hidden;
                else if (in(black, k)) t = Type::Black;
                else if (in(ghost, k)) t = Type::Ghost;
                Spawn(false, t);
                --k;
            }
        }
        if (k <= 0) break;
        co_await engine::NextFrame();
    }
}

Sphere& SphereController::SpawnPiece(bool isLeader, const WavePiece& piece) {
    std::optional<Type> t = piece.type;
    if (piece.anyColor) t = SphereKinds::ColorType(Between(0, SphereKinds::NUM_COLORS - 1));
    Sphere& s = Spawn(isLeader, t);
    s.iceLayer = piece.iceLayers;
    return s;
}

engine::Routine SphereController::ListedWave(const Attack& wave) {
    std::vector<WavePiece> pieces;
    try {
        pieces = ParseWaveList(wave.listBalls);
    } catch (const WaveListError&) {
        co_return;  // the loader refuses such records; a hand-made one spawns nothing here
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i == 0) {
            SpawnPiece(true, pieces[i]);
            endSlowDownTime = Time::now() + GetSlowDownTime();
            continue;
        }
        for (;;) {
            if (spheres.empty()) {
                SpawnPiece(true, pieces[i]);
                break;
            }
            float d = DistanceToLast();
            if (d >= 1.04f) {
                SpawnPiece(true, pieces[i]);
                break;
            }
            if (d >= 0.52f) {
                SpawnPiece(false, pieces[i]);
                break;
            }
            co_await engine::NextFrame();
        }
    }
    // The pusher takes its turn at the entry as every piece does, not on top of the last one.
    while (!spheres.empty()) {
        const float d = DistanceToLast();
        if (d >= 0.52f) {
            Spawn(d < 1.04f ? false : true, Type::Pusher);
            break;
        }
        co_await engine::NextFrame();
    }
}

Sphere& SphereController::Spawn(bool isLeader, std::optional<Type> type) {
    Sphere& s = type ? Spawn(type) : SpawnRandom();
    s.Init(*this);
    if (!isLeader && !spheres.empty()) s.SetLeader(spheres.back().get());
    engine::Ref<SphereController> self(this);
    s.onDestroyed.push_back([self](Sphere& d) {
        if (self) self->OnSphereDestroyed(d);
    });
    s.Move();
    spheres.push_back(&s);
    if (type == Type::Pusher) listPushers.push_back(&s);
    else if (Quillon::Utils::IsNormalBall(s)) Add2ListTypes(s.type);
    else if (type == Type::Hidden) Add2ListTypes(s.hiddenType);
    return s;
}

Sphere& SphereController::Spawn(std::optional<Type> type) {
    PlayUtils* pu = PlayUtils::instance;
    if (!pu) throw std::logic_error("SphereController::Spawn needs the play scene's PlayUtils: add it before spawning balls");
    engine::Scene& sc = engine::Scene::current();
    auto make = [&](const engine::Template& t) -> Sphere& {
        if (!t) throw std::logic_error("PlayUtils has no template for this ball kind: register it in PlayUtils");
        engine::GameObject& o = sc.Instantiate(t);
        Sphere* s = o.GetComponent<Sphere>();
        if (!s) throw std::logic_error("a ball template must build an object with a Sphere component");
        return *s;
    };
    const int colors = static_cast<int>(pu->spheres.size());
    if (!type) {
        int c;
        if (currentTypes.empty()) c = Between(0, ballColor - 1);
        else c = static_cast<int>(currentTypes[Between(0, static_cast<int>(currentTypes.size()) - 1)].type);
        return make(pu->spheres[std::clamp(c, 0, colors - 1)]);
    }
    switch (*type) {
        case Type::MultiColor: return make(pu->multiColor);
        case Type::Bomb: return make(pu->bomb);
        case Type::Fire: return make(pu->fire);
        case Type::BombTime: return make(pu->BombTime);
        case Type::Color: {
            int c = Between(0, static_cast<int>(pu->sphereColors.size()) - 1);
            Sphere& s = make(pu->sphereColors[c]);
            s.colorIndex = c;
            return s;
        }
        case Type::Pusher: return make(pu->pusher);
        case Type::Ultimate: return make(pu->Ultimate);
        case Type::Thunder: return make(pu->Thunder);
        case Type::Laser: return make(pu->Laser);
        case Type::Arrow: return make(pu->Arrow);
        case Type::Hidden: {
            Sphere& s = make(pu->hidden);
            s.hiddenType = SphereKinds::ColorType(GetNormalRandom());
            return s;
        }
        case Type::Ghost: return make(pu->Ghost);
        case Type::Black: return make(pu->black);
        default:
            if (SphereKinds::IsColor(*type)) return make(pu->spheres[std::min(static_cast<int>(*type), colors - 1)]);
            throw std::logic_error(std::string("SphereController::Spawn cannot make a ball of kind ") + ToString(*type));
    }
}

Sphere& SphereController::SpawnRandom() {
    PlayUtils* pu = PlayUtils::instance;
    if (!pu) throw std::logic_error("SphereController::SpawnRandom needs the play scene's PlayUtils");
    int c = GetNormalRandom();
    engine::GameObject& o = engine::Scene::current().Instantiate(pu->spheres[std::clamp(c, 0, static_cast<int>(pu->spheres.size()) - 1)]);
    return *o.GetComponent<Sphere>();
}

int SphereController::GetNormalRandom() {
    int s = CUtils::ChooseRandomWithProbs({static_cast<float>(attacks.sameBallCoef), 100, 100, 100, 100});
    if (s == 0) ++sameSpheres;
    else sameSpheres = 1;
    const int colors = std::max(attacks.colorBall, 1);
    if (sameSpheres > attacks.maxSameBalls) {
        sameSpheres = 1;
        s = colors > 1 ? Between(1, colors - 1) : 0;
    }
    lastSphere = (lastSphere + s) % colors;
    return lastSphere;
}

void SphereController::Add2ListTypes(Type type) {
    for (auto& e : currentTypes) {
        if (e.type == type) {
            ++e.number;
            return;
        }
    }
    currentTypes.push_back({type, 1});
}

void SphereController::RemoveFromListTypes(Type type) {
    for (auto it = currentTypes.begin(); it != currentTypes.end(); ++it) {
        if (it->type == type) {
            if (--it->number <= 0) currentTypes.erase(it);
            return;
        }
    }
}

int SphereController::CensusCount(Type type) {
    for (auto& e : currentTypes)
        if (e.type == type) return e.number;
    return 0;
}

void SphereController::ChangeSphereType(Sphere& s, Type newType) {
    RemoveFromListTypes(s.type == Type::Hidden ? s.hiddenType : s.type);
    s.type = newType;
    if (SphereKinds::IsColor(newType)) Add2ListTypes(newType);
}

std::vector<int> SphereController::GetRandomValues(std::vector<int>& arr, int num) {
    std::vector<int> out;
    for (int i = 0; i < num && !arr.empty(); ++i) {
        int k = Between(0, static_cast<int>(arr.size()) - 1);
        out.push_back(arr[k]);
        arr.erase(arr.begin() + k);
    }
    return out;
}

float SphereController::GetSlowDownTime() const {
    float paths = attacks.numPaths == 1 ? 1.0f : 0.5f;
    return paths * (spheres.size() < 10 ? Sphere::SLOWDOWN_TIME_LONG : Sphere::SLOWDOWN_TIME_SHORT);
}

float SphereController::DistanceToLast() const {
    const Waypoints& wp = waypoints();
    if (wp.empty() || spheres.empty() || !spheres.back()) return 1e9f;
    // A shot still gliding in at the end of the list has no place yet: a new ball linked behind
    // it would be placed after it while it aims ahead of the new ball, and the two would run off.
    if (spheres.back()->status == Sphere::Status::Joining) return 0;
    return Vector3::Distance(wp[0], spheres.back()->position());
}

// --- Resolving a change ------------------------------------------------------------------------

void SphereController::OnListSpheresChanged(Sphere& sphere, int minForExploding) {
    if (sphere.type == Type::MultiColor && sphere.isHeader()) {
        Sphere* next = sphere.GetNext();
        if (next && next->type != Type::Pusher) {
            ArrangeSpheres(false);
            return;
        }
    }
    std::vector<Sphere*> group;
    if (sphere.type == Type::MultiColor) {
        if (auto g = sphere.GetTheSamesOfMultiColor()) group = *g;
    } else {
        group = sphere.GetTheSames();
    }
    bool exploded = false;
    if (!group.empty() && static_cast<int>(group.size()) >= minForExploding && group.front()->type != Type::Hidden) {
        Sphere* first = group.front();
        Sphere* last = group.back();
        if (first->iceLayer == 0) {
            RevealHiddenSphere(first->leader());
            BreakIceSphere(first->leader());
        }
        if (last->iceLayer == 0) {
            RevealHiddenSphere(last->follower());
            BreakIceSphere(last->follower());
            if (last->type == Type::Black) --a;
        }
        Sphere* head = first->GetHead();
        for (Sphere* m : group) {
            if (m->iceLayer == 0) {
                m->status = Sphere::Status::Exploding;
                m->replacingPusher = head->replacingPusher;
                m->pendingReplacingPusher = head->pendingReplacingPusher;
                // Their removal hands the backward mark on to the part behind, which must come
                // forward again when the effect ends.
                if (head->isBackwarding) {
                    m->isBackwarding = true;
                    m->speedBeforeBackwarding = head->speedBeforeBackwarding;
                }
            }
        }
        for (Sphere* m : group) {
            if (m->iceLayer > 0) {
                m->BreakIce();
                m->willExplode = false;
            } else {
                m->Explode();
            }
        }
        if (BallShooter::instance) BallShooter::instance->UpdateBalls();
        const int n = static_cast<int>(group.size());
        if (ScoreNumber::instance) ScoreNumber::instance->AddScore(n * (n + 1) * 13);
        if (MainController::instance) {
            MainController::instance->GiveCompliment(group);
            MainController::instance->SpawnRandomItem(group);
        }
        exploded = true;
    } else if (sphere.type != Type::MultiColor) {
        std::vector<engine::Ref<Sphere>> multi = listMultiColors;
        // A listed ball recoloured since (a colour shot) is no multi-colour ball any more: asking
        // it again would come straight back here, for ever.
        for (auto it = multi.rbegin(); it != multi.rend(); ++it)
            if (Sphere* m = it->get(); m && m->type == Type::MultiColor) OnListSpheresChanged(*m, 3);
    }
    std::vector<engine::Ref<Sphere>> pushers = listPushers;
    for (auto it = pushers.rbegin(); it != pushers.rend(); ++it) {
        Sphere* p = it->get();
        if (!p || p->status == Sphere::Status::Destroyed || !p->isHeader()) continue;
        int i = IndexOf(*p);
        Sphere* next = i > 0 ? At(i - 1) : nullptr;
        if (i == 0 || (next && next->type == Type::Pusher)) {
            p->Explode();
            if (ScoreNumber::instance) ScoreNumber::instance->AddScore(10000);
        }
    }
    ArrangeSpheres(exploded);
}
