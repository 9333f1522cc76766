#pragma once
// Key names shared by several parts of the game, taken from the table of persisted keys.
#include <string_view>

#include "meta/progress/PersistedKeys.h"

struct PrefKeys {
    static constexpr std::string_view CURRENCY = PersistedKeys::COINS.head;
    static constexpr std::string_view CURRENT_LEVEL = PersistedKeys::CURRENT_LEVEL.head;
};
