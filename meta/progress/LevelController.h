#pragma once
// The player's progress through the numbered levels, kept in the preference store.

class LevelController {
public:
    static int GetCurrentLevel();
    static void SetCurrentLevel(int level);
    static int GetUnlockLevel();
    static void SetUnlockLevel(int level);
    static int GetNumStar(int level, int defaultStar);
    /// Keeps the best count: a lower `value` than the stored one changes nothing.
    static void SetNumStar(int level, int value);

    /// The progress writes of a won level: keep the best stars, and unlock the next level
    /// when `level` is the newest one open. Replaying an older level never unlocks.
    static void RecordWin(int level, int stars);
};
