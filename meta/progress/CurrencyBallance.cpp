/*
 * Pushes the balance, read anew from CurrencyController, into the text sink at Start and on each
 * change event.
 */
#include "meta/progress/CurrencyBallance.h"

#include "meta/progress/CurrencyController.h"

CurrencyBallance::CurrencyBallance(TextSink setText) : setText_(std::move(setText)) {}

CurrencyBallance::~CurrencyBallance() { OnDestroy(); }

void CurrencyBallance::Awake() { instance = this; }

void CurrencyBallance::Start() {
    OnBalanceChanged();
    if (!subscription_) subscription_ = CurrencyController::onBalanceChanged.Subscribe([this] { OnBalanceChanged(); });
}

void CurrencyBallance::OnBalanceChanged() {
    if (setText_) setText_(std::to_string(CurrencyController::GetBalance()));
}

void CurrencyBallance::OnDestroy() {
    // The handler captures this, so it must go before the object does; zeroing the handle lets the
    // destructor run this again.
    if (subscription_) CurrencyController::onBalanceChanged.Unsubscribe(subscription_);
    subscription_ = 0;
    if (instance == this) instance = nullptr;
}
