#pragma once
// The footer's booster buttons and the count labels beside them. The labels follow the stored
// counts; the buttons' effects arrive with the boosters.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/Event.h"

class BoosterNumber : public engine::Component {
public:
    int boosterID = 0;

    void UpdateUI();
    void OnBoosterNumberChanged(int boosterId);

    void Start() override;
    void OnDestroy() override;

private:
    Event<int>::Handle handle_ = 0;
};

class FooterBooster : public engine::Component {
public:
    int boosterID = 0;
    engine::Ref<BoosterNumber> boosterNumber;

    /// Bound to the button; the booster effects are not wired yet, so a tap does nothing.
    void OnClick() {}
};
