#pragma once
// The chain of one path: spawns its waves, steps its balls front to back, and settles the chain
// after every change (matches, gaps, blasts). The statics are shared by both paths of a level.
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/chain/PathGeometry.h"
#include "game/level/Attacks.h"
#include "game/level/SphereKinds.h"
#include "game/level/SphereType.h"

class Sphere;

class SphereController : public engine::Component {
public:
    using Type = SphereKinds::Type;

    /// The chain, front first: entry 0 is nearest the end hole.
    std::vector<engine::Ref<Sphere>> spheres;
    int index = 0;
    float endSlowDownTime = 0;
    std::vector<engine::Ref<Sphere>> listPushers;
    std::vector<engine::Ref<Sphere>> listMultiColors;
    float defaultSpeed = 0;
    bool completeSpawning = false;
    std::vector<engine::Ref<Sphere>> lateUpdateSpheres;
    /// Where the last ball left the chain, for a chain that is already empty when its spawning
    /// completes.
    std::optional<std::pair<engine::Vector3, int>> lastRemoved;

    static SphereController* instance;
    static Attacks attacks;
    static std::vector<SphereType> currentTypes;
    static int lastSphere;
    static int sameSpheres;
    static float beginDelayTime;
    static bool isPausing;
    static float endPausedTime;
    static int a;
    static int ballColor;

    /// The point list of this path (empty until the path holder exists).
    const Waypoints& waypoints() const;

    // Spawning.
    Sphere& Spawn(bool isLeader, std::optional<Type> type = std::nullopt);
    /// The sphere factory: a copy of the template for `type` (a census colour when none).
    static Sphere& Spawn(std::optional<Type> type = std::nullopt);
    static Sphere& SpawnRandom();
    static int GetNormalRandom();
    static void Add2ListTypes(Type type);
    static void RemoveFromListTypes(Type type);
    static void ChangeSphereType(Sphere& sphere, Type newType);
    static int CensusCount(Type type);
    /// Takes up to `num` values from `arr` at random; `arr` loses them.
    static std::vector<int> GetRandomValues(std::vector<int>& arr, int num);
    float GetSlowDownTime() const;
    float DistanceToLast() const;
    void OnListSpheresChanged(Sphere& sphere, int minForExploding);

    // Chain-wide operations.
    void Insert(Sphere& sphere, int atIndex);
    void OnSphereDestroyed(Sphere& sphere);
    void ArrangeSpheres(bool isExploding);
    void Stop(Sphere& s);
    void Reverse(Sphere& s, bool isExploding);
    void DoReverse(Sphere& s);
    static void Pause();
    static void Backward();
    static void BackwardAds();
    void EndBackwarding();
    void OnBombTouchSphere(Sphere& sphere);
    void OnFireTouchSphere(Sphere& sphere);
    void RevealHiddenSphere(Sphere* s);
    void BreakIceSphere(Sphere* s);
    void GiveComplimentOnComplete(Sphere& lastExpodeSphere);
    void GiveComplimentOnComplete(engine::Vector3 position, int pathIndex);
    std::optional<engine::Vector3> GetPosition(engine::Vector3 marker, int pathMarker, int side, float distance,
                                               int& pathIndex) const;
    /// Distance from the front ball to the end hole, to 2 decimals; 0 for an empty chain.
    float KhoangCachLo() const;

    /// Index of `s` in `spheres`, or -1.
    int IndexOf(const Sphere& s) const;
    Sphere* At(int i) const;
    int Count() const { return static_cast<int>(spheres.size()); }

    /// Statics back to a new level's start (the pause flag of an unfinished level included).
    static void ResetLevelStatics();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// After the last wave, a chain left standing with only unmatchable balls (black, ghost,
    /// timed bombs, pushers) rolls on after this many seconds instead of waiting for good.
    static constexpr float STRANDED_WAIT = 2.0f;
    bool IsStranded() const;

    /// Reversing states that wait for a gap's rear part still to start rolling back.
    static int pendingReverses;
    /// How often the reversing release acted since the level began: parts rolled back with nothing
    /// behind them turned forward, and reversing states no part would end let go. The sweep reports
    /// them; a sound chain leaves both at 0.
    static int orphanedPartsTurned;
    static int orphanedStatesReleased;
    /// Reversing states whose parts met this frame: a merge ends them in the next.
    static int pendingReversingEnds;
    /// Ends the reversing state when no part holds it any more (see HeldReversals): a removal or a
    /// join took away the part rolling back or the part behind it.
    static void EndUnheldReversal();

private:
    void MergeTouchingSegments();
    void ResumeIfStranded();
    /// What holds the reversing state: reverses about to start or end, and parts rolling back to a
    /// gap with a part behind them. Parts rolling back with nothing behind turn forward
    /// (counted in `turnedParts`).
    static int HeldReversals(int& turnedParts);
    /// Ends a reversing state that no rolling-back part will end any more.
    static void ReleaseOrphanedReversing();
    static float orphanedReversingSince;
    float strandedSince_ = -1;
    engine::Routine SpawnRoutine();
    engine::Routine RandomWave(const Attack& wave);
    engine::Routine ListedWave(const Attack& wave);
    engine::Routine IEGiveCompliment(std::vector<engine::Vector3> positions, int bonusScore);
    void SetUpScene();
    Sphere& SpawnPiece(bool isLeader, const struct WavePiece& piece);
};
