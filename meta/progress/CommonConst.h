#pragma once
// Framework constants.

struct CommonConst {
    /// The encryption switch every scene controller applies when it wakes.
    static constexpr bool ENCRYPTION_PREFS = true;
};
