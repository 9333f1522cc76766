#pragma once
// One ball: waiting in the shooter, flying, or rolling in a chain. Chain balls are linked to the
// ball ahead (leader) and behind (follower); a run of linked balls is a segment driven by its
// head, every other ball sitting one diameter behind its leader along the path.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/chain/PathGeometry.h"
#include "game/level/SphereKinds.h"

namespace engine {
class GameObject;
class Collider;
class SpriteRenderer;
}  // namespace engine
class SphereController;

/// Chain balls, their shadows and ice covers are root objects of the scene, not children of the
/// controller's object: every position read and write of a child goes through its parent's
/// transform, which cost a third of a frame, and the controller's object never moves.
class Sphere : public engine::Component, public SphereKinds {
protected:
    // Read every frame, like the hot public state below.
    engine::Ref<Sphere> _leader;
    int _direction = 1;
    // The running speed ease: a linear change over `easeTime` seconds of frame time.
    bool easing_ = false;
    float easeFrom_ = 0, easeTo_ = 0, easeTime_ = 0, easeElapsed_ = 0;
    // While joining: whether the push sped the front head up (a part rolling back with no ball
    // behind the joining one is not pushed).
    bool pushedHead_ = false;

public:
    // Read by every rolling ball every frame, so kept together at the front.
    Status status = Status::Moving;
    Type type = Type::Sphere1;
    float speed = 0;
    int pathIndex = 0;
    bool isPausing = false;
    int iceLayer = 0;
    std::optional<float> tweeningTo;
    engine::Vector3 rotateAxis{0, 0, 1};
    engine::Ref<SphereController> controller;
    engine::Ref<engine::GameObject> shadow;

    // The rest of the state, in the order the game's records list it.
    engine::Vector3 velocity{};
    float beginJointTime = 0;
    bool pushing = false;
    bool pendingEndReplacingPusher = false;
    bool needBackwarding = false;
    bool isFallingHole = false;
    engine::Ref<Sphere> touchedPusher;
    float speedBeforeBackwarding = 0;
    /// On a joining ball: the pushed head's motion before the push, positive toward the hole.
    float speedBeforePushing = 0;
    engine::Ref<engine::GameObject> iceCover;
    int x = 0, y = 0;
    engine::Vector3 flyingDirection{};
    engine::Ref<Sphere> jointLeader;
    engine::Ref<Sphere> jointFollower;
    bool isBackwarding = false;
    bool replacingPusher = false;
    bool pendingReplacingPusher = false;
    bool willExplode = false;
    int colorIndex = 0;
    Type hiddenType = Type::Sphere1;
    /// Raised once when the ball is destroyed; the controller listens.
    std::vector<std::function<void(Sphere&)>> onDestroyed;

    /// Lowered when a ball's last ice layer breaks, and when a shot destroys a ghost or timed
    /// bomb; boss levels read them as lives.
    static int a;
    static int c;

    // Links.
    Sphere* leader() const { return _leader.get(); }
    Sphere* follower() const { return _follower.get(); }
    /// Stores the link and, for a ball, the back link from it; the old partner keeps its link.
    void SetLeader(Sphere* l);
    void SetFollower(Sphere* f);
    bool isHeader() const;
    Sphere* newLeader() const;
    Sphere* newFollower() const;
    Sphere* GetHead();
    static Sphere* GetHead(Sphere* from);
    Sphere* GetTail();
    static Sphere* GetTail(Sphere* from);
    /// The neighbours in the controller's list (index - 1 ahead, index + 1 behind), or null.
    Sphere* GetNext() const;
    Sphere* GetNext(int index) const;
    Sphere* GetPrevious() const;
    Sphere* GetPrevious(int index) const;
    void OnCut();
    void CopyArgs(const Sphere& other);
    int direction() const { return _direction; }
    void SetDirection(int d);
    virtual void OnDirectionChanged() {}

    // Life cycle and motion.
    void Init(SphereController& c);
    void Move() { status = Status::Moving; }
    void Fly();
    void MyUpdate();
    void MyLateUpdate();
    bool UpdateLeaderPosition(float speed);
    virtual void UpdateRotation(float speed);
    void UpdateRotation(engine::Vector3 v, float speed);
    void CalculateRotateAxis();
    void UpdateShadow();
    /// The shadow with its middle (left out: the ball covers it) or, `whole`, all of it: for a
    /// ball that leaves it (shrinking as it pops, trailing it as the cannon moves it).
    void ShowWholeShadow(bool whole);
    /// The ball's picture (its "Look" child's sprite), or null.
    engine::SpriteRenderer* Look() const;
    void UpdateIceCover();
    void BreakIce();
    /// Shows the look of `materialIndex` (colours 0-5, 6 black, 7 hidden).
    void SetMaterial(int materialIndex);
    /// Shows the ice picture for the current layer count, creating the cover when missing.
    void ShowIce();
    void RemoveIce();

    // Speeds and modes.
    void SetSpeedAtOnce(float v);
    void SetSpeed(float v);
    void ChangeSpeedValue(float from, float to, float time);
    void OnUpdateSpeed(float v) { speed = v; }
    void OnCompleteUpdateSpeed() { tweeningTo.reset(); }
    void BeginJoining();
    void PushHeadToJoin();
    void BeginReplacingPusher(Sphere* pusher);
    void EndReplacingPusher();
    /// The speed once a pusher replacement's bonus is off. A speed is a magnitude along the
    /// direction, and a join end may have reset it below the bonus: the rest never turns it back.
    float SpeedWithoutReplaceBonus() const;
    /// Merges this head with `ahead`, the ball in front of it in the list, when the two touch. The
    /// merge is heard when a contact begins; a head already touching a ball when that ball became
    /// the one ahead (a pusher between them blew up, or the ball was still joining) hears no new
    /// contact, so the controller asks every frame. Returns whether they touch along the path.
    bool MergeIfTouching(Sphere& ahead);
    /// Within a contact's reach of `ahead`, measured along the path as well as straight.
    bool TouchesAlongPath(const Sphere& ahead) const;
    /// Moves the head's modes (pushed, replacing a pusher, backward) from `oldHead` to this ball.
    void TakeHeadModes(Sphere& oldHead);
    void BeginBackwarding();
    void EndBackwarding();

    // Path queries.
    const Waypoints& waypoints() const;
    engine::Vector3 destination() const;
    std::optional<engine::Vector3> GetPosition(const Sphere& marker, int side, float distance, int& outPathIndex) const;
    float DistanceToIndex() const;
    float GetDistance(const Sphere& a, const Sphere& b) const;
    float GetDistanceToEnd() const;
    float GetRemainingTime() const;

    // Hits and matching.
    std::vector<Sphere*> GetTheSames();
    std::optional<std::vector<Sphere*>> GetTheSamesOfMultiColor();
    std::vector<Sphere*> GetAroundSpheres(int radius);
    void Explode();
    void MyDestroy();
    void OnRemove();
    /// Index in the controller's list, or -1.
    int ListIndex() const;

    engine::Vector3 position() const;
    void SetPosition(engine::Vector3 p);

    // Engine hooks.
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void StepSpeedEase(float dt);
    void Insertion(Sphere& other);
    void OnSphereContact(Sphere& other);
    void OnJoiningContact(Sphere& other);
    void Merge(Sphere& other);
    void JoiningStep();
    void OutrunJointFollower(Sphere& jf, Sphere& jl);
    void TakePlaceInSharedGap(Sphere* jl, Sphere* jf);
    void HazardContact(engine::GameObject& other, const std::string& tag);
    void Freeze(bool firstLayer);
    void BecomeHidden();
    void DestroyShadow();
    void Effect(const char* name, engine::Vector3 at, float life, bool follow);
    void DestroyTogetherWithShot(Sphere& victim, const char* effect);

    void Settle();
    engine::Ref<engine::GameObject> look_;
    engine::Ref<Sphere> _follower;
};
