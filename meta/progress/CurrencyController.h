#pragma once
// The ruby balance, kept in the preference store; no copy is cached between calls.
#include "services/Event.h"

class CurrencyController {
public:
    static constexpr const char CURRENCY[] = "coins";
    static constexpr int DEFAULT_CURRENCY = 10;

    /// Raised after a credit and after a successful debit.
    static inline Event<> onBalanceChanged;
    /// Raised after a credit, with the amount credited.
    static inline Event<int> onBallanceIncreased;

    static int GetBalance();
    /// Writes and flushes the balance; raises nothing.
    static void SetBalance(int value);
    static void CreditBalance(int value);
    /// Refused (false, nothing changed, nothing raised) when the balance is below `value`.
    static bool DebitBalance(int value);
};
