#pragma once
// The hub of optional notifications on the persistent service object. It also keeps the
// lifetime total of rubies credited ("leaderboard_score").
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/Event.h"

class JobWorker : public engine::Component {
public:
    static inline engine::Ref<JobWorker> instance;

    /// Raised by every scene controller with its scene name.
    Event<std::string> onEnterScene;
    /// Raised by every rating action.
    Event<> onLink2Store;
    // Declared for integrations; nothing in the game raises them.
    Event<> onDailyGiftReceived;
    Event<> onShowBanner;
    Event<> onCloseBanner;
    Event<> onShowFixedBanner;
    Event<> onShowInterstitial;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Event<int>::Handle creditSubscription_ = 0;
};
