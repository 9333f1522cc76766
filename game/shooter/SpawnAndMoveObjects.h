#pragma once
// Launches a stream of decoration objects along a route (the score flight's sparkles, the coin
// stream). Each copy hears OnMoveComplete when it arrives.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

namespace engine {
class GameObject;
}

/// A component of a launched copy that wants to know when the copy has reached the route's end.
class MoveCompleteReceiver {
public:
    virtual ~MoveCompleteReceiver() = default;
    virtual void OnMoveComplete() = 0;
};

/// A moving decoration that vanishes on arrival.
class Sparkle : public engine::Component, public MoveCompleteReceiver {
public:
    void OnMoveComplete() override;
};

struct TweenArgs {
    enum class LoopType { none, loop, pingPong };
    float speed = 8;
    LoopType loopType = LoopType::none;
    engine::Ease easeType = engine::Ease::InOutSine;
};

class SpawnAndMoveObjects : public engine::Component {
public:
    engine::Template templ;
    int quality = 6;
    float gapTime = 0.05f;
    TweenArgs tweenArgs;
    std::vector<engine::Ref<engine::GameObject>> path;
    /// When set, wins over `path`.
    std::optional<std::vector<engine::Vector3>> waypoints;

    void SetWaypoints(std::vector<engine::Vector3> points) { waypoints = std::move(points); }
    engine::Routine DoTask();
};
