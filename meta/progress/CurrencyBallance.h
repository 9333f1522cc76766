#pragma once
// The on-screen ruby balance. It is written against a text sink so that it stays free of the
// scene model; the component that hosts it forwards its hooks (Awake, Start, OnDestroy) here and
// passes a sink that sets its text element.
#include <functional>
#include <string>

#include "services/Event.h"

class CurrencyBallance {
public:
    using TextSink = std::function<void(const std::string&)>;

    /// The last one created; cleared when that one is destroyed.
    static inline CurrencyBallance* instance = nullptr;

    explicit CurrencyBallance(TextSink setText);
    ~CurrencyBallance();
    CurrencyBallance(const CurrencyBallance&) = delete;
    CurrencyBallance& operator=(const CurrencyBallance&) = delete;

    void Awake();
    /// Shows the balance and follows CurrencyController::onBalanceChanged.
    void Start();
    void OnBalanceChanged();
    void OnDestroy();

private:
    TextSink setText_;
    Event<>::Handle subscription_ = 0;
};
