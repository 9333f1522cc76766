#pragma once
// The footer's booster buttons and the count labels beside them. The labels follow the stored
// counts; a booster with none left opens the shop on its booster tab, one in stock is spent
// when its effect may run and kept when it is refused.
#include <cmath>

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

    /// Bound to the button.
    void OnClick();
    /// Whether booster `id` would be refused now (its count then stays as it is).
    static bool IsRefused(int id);

    void LateUpdate() override;

private:
    float usedAt_ = 0;
    bool jumping_ = false;
};
