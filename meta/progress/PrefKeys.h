#pragma once
// Key names shared by several parts of the game.

struct PrefKeys {
    static constexpr const char CURRENCY[] = "coins";
    static constexpr const char CURRENT_LEVEL[] = "current_level";
};
