#pragma once
// The player's cannon: two waiting balls (slot 0 fires next, slot 1 waits beside it), aiming at
// the touch point, firing while the pointer is held, the 0.2 s move of the next ball forward,
// swapping by touching the cannon, and the special-ball requests of items and boosters.
#include <utility>
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/level/Attacks.h"
#include "game/level/SphereKinds.h"
#include "game/shooter/ShooterKinds.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class Transform;
}  // namespace engine
class Sphere;
class UIEvent;

/// A scene point where a waiting ball sits, and the ball there.
struct Slot {
    engine::Ref<engine::GameObject> transform;
    engine::Ref<Sphere> sphere;
};

class BallShooter : public engine::Component, public ShooterKinds {
public:
    using ApplyUpdate = std::function<void()>;
    static constexpr float REPLACE_TIME = 0.2f;
    static constexpr float FIRST_BALLS_DELAY = 1.2f;

    static BallShooter* instance;

    Slot slots[2];
    engine::Ref<Sphere> flyingBall;
    Type type = Type::Rotate;
    engine::Vector3 currentDirection{0, 1, 0};
    bool canShoot = true;
    float tocBan = 1.0f;
    bool isCannonPointerDown = false;
    bool isReplacing = false;
    bool isExchanging = false;
    /// A rebuild of the waiting balls held until the running replace or exchange ends.
    ApplyUpdate applyUpdate;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    engine::Ref<UIEvent> uiEvent;
    /// How often the chains asked for a refresh and for a thunder ball (tests read these).
    int updateBallsCalls = 0;
    int thunderRequests = 0;

    /// The cannon's base: the shooter's parent (the shooter itself when it has none).
    engine::Transform& Base() const;
    engine::Vector3 BasePosition() const;
    /// The x range a sliding cannon's base may take: its art and waiting balls stay inside the
    /// visible area, whatever the screen's aspect.
    std::pair<float, float> SlideRange() const;

    void SetUp(const Attacks& attacks);
    /// Fills the slots; a type replaces waiting balls of other kinds; a count of 1 touches only
    /// the current ball.
    void SpawnBalls(std::optional<SphereKinds::Type> type = std::nullopt, std::optional<int> count = std::nullopt);
    void ReplaceBall();
    void OnReplaceBallComplete();
    /// Drops waiting balls whose colour left play (special balls stay) and refills.
    void UpdateBalls();
    void ExchangeBalls();

    void CreateMultiColors();
    void CreateLaser();
    void CreateArrow();
    void CreateBomb();
    void CreateThunder();
    void CreateFire();
    void CreateUltimate();
    void CreateColor();

    void OnCannonPointerDown();
    void OnCannonPointerUp();
    /// Fires the current ball toward the world point `p`, when the gates allow.
    void Shoot(engine::Vector3 p);

    void Awake() override { instance = this; }
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Request(SphereKinds::Type kind, std::optional<int> count, ApplyUpdate self);
    void RunApplyUpdate();
    void DropBall(Slot& slot);
    engine::Vector3 SlotLocal(int k) const;
    void AimAt(engine::Vector3 p);
    /// Moves a waiting ball toward slot k's point, replacing the move that slot had running.
    void MoveToSlot(Sphere& ball, int k);
    int exchangeGeneration_ = 0;
    /// The running move toward each slot's point; a fired ball must not be pulled on by its own.
    engine::Tween slotMoves_[2];
    engine::Vector2 lastPointer_{-1, -1};
};
