/*
 * Reads and changes the balance through CPlayerPrefs. Credits and debits are saved by SetBalance
 * before the events are raised, so a handler that calls GetBalance sees the new amount.
 */
#include "meta/progress/CurrencyController.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "meta/progress/CPlayerPrefs.h"
#include "meta/progress/PersistedKeys.h"

int CurrencyController::GetBalance() {
    return CPlayerPrefs::GetInt(std::string(CURRENCY), DEFAULT_CURRENCY, PersistedKeys::COINS.least, PersistedKeys::COINS.most);
}

void CurrencyController::SetBalance(int value) {
    CPlayerPrefs::SetInt(std::string(CURRENCY), value);
    CPlayerPrefs::Save();
}

void CurrencyController::CreditBalance(int value) {
    // The balance has no upper bound in play; at the edge of int it stops rather than wraps.
    int64_t sum = static_cast<int64_t>(GetBalance()) + value;
    // With a balance of 2147483647, a credit of 5 leaves it there; the 64-bit sum can pass the int
    // limit before the clamp pulls it back.
    sum = std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    SetBalance(static_cast<int>(sum));
    onBalanceChanged.Raise();
    onBallanceIncreased.Raise(value);
}

bool CurrencyController::DebitBalance(int value) {
    int balance = GetBalance();
    if (balance < value) return false;
    SetBalance(static_cast<int>(static_cast<int64_t>(balance) - value));
    onBalanceChanged.Raise();
    return true;
}
