#pragma once
// The player's progress through the numbered levels, kept in the preference store.

class LevelController {
public:
    static int GetCurrentLevel();
    static void SetCurrentLevel(int level);
    /// From 1 to one past the last level record (every level won).
    static int GetUnlockLevel();
    /// How many level records the data folder holds (Level_1 … Level_N, without a gap).
    static int LevelCount();
    static void SetUnlockLevel(int level);
    /// From 0 to 3.
    static int GetNumStar(int level, int defaultStar);
    /// Keeps the best count: a lower `value` than the stored one changes nothing.
    static void SetNumStar(int level, int value);

    /// The progress writes of a won level: keep the best stars, and unlock the next level
    /// when `level` is the newest one open. Replaying an older level never unlocks.
    static void RecordWin(int level, int stars);
};
