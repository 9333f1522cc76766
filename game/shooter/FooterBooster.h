#pragma once
// The footer's booster buttons and the count labels beside them. The labels follow the stored
// counts; a booster with none left opens the shop on its booster tab.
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

    /// Bound to the button. With none left it opens the shop; a booster in stock waits for the
    /// boosters' effects on the chains.
    void OnClick();
};
