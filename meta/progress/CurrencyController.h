#pragma once
// The ruby balance, kept in the preference store; no copy is cached between calls.
#include <string_view>

#include "meta/progress/PersistedKeys.h"
#include "services/Event.h"

class CurrencyController {
public:
    // The key and default live in the table of persisted keys; these name them for callers.
    static constexpr std::string_view CURRENCY = PersistedKeys::COINS.head;
    static constexpr int DEFAULT_CURRENCY = PersistedKeys::COINS.intDefault;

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
