#pragma once
// The last level won, kept in memory for the map to celebrate once: the stars it gained land
// on its button and the level it opened unlocks before the player's eyes.
struct RecentWin {
    int level = 0;
    int starsBefore = 0, starsNow = 0;
    bool unlockedNext = false;
    bool pending = false;

    static RecentWin& Get() {
        static RecentWin w;
        return w;
    }
    /// Called by the level flow as a win is stored.
    static void Record(int level, int starsBefore, int starsNow, bool unlockedNext) {
        Get() = {level, starsBefore, starsNow, unlockedNext, true};
    }
    /// The map has shown it.
    static void Clear() { Get().pending = false; }
};
