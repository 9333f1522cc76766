#pragma once
// The moving decorations of the coin stream. Each vanishes when its path tween reaches the end;
// a coin also tells the coin counter, which swells for it.
#include "engine/core/Component.h"
#include "game/shooter/SpawnAndMoveObjects.h"
#include "services/Event.h"

class Coin : public engine::Component, public MoveCompleteReceiver {
public:
    /// Raised when a coin reaches the counter.
    static inline Event<> onArrived;
    void OnMoveComplete() override;
};

class OnComplete : public engine::Component, public MoveCompleteReceiver {
public:
    void OnMoveComplete() override;
};
