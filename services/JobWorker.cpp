/*
 * Feeds each increase announced by the currency controller into the lifetime score, from Start
 * until OnDestroy.
 */
#include "services/JobWorker.h"

#include "meta/progress/CurrencyController.h"
#include "services/CUtilsPrefs.h"

void JobWorker::Awake() { instance = engine::Ref<JobWorker>(this); }

void JobWorker::Start() {
    creditSubscription_ =
        CurrencyController::onBallanceIncreased.Subscribe([](int amount) { CUtils::AddLeaderboardScore(amount); });
}

void JobWorker::OnDestroy() {
    // A zero handle means Start never ran or the subscription is already gone.
    if (creditSubscription_) CurrencyController::onBallanceIncreased.Unsubscribe(creditSubscription_);
    creditSubscription_ = 0;
}
