#include "meta/progress/LevelController.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/DataDir.h"

#include "meta/progress/CPlayerPrefs.h"
#include "meta/progress/PersistedKeys.h"

using namespace PersistedKeys;

int LevelController::GetCurrentLevel() { return CPlayerPrefs::GetInt(CURRENT_LEVEL.Key(), CURRENT_LEVEL.intDefault); }
void LevelController::SetCurrentLevel(int level) { CPlayerPrefs::SetInt(CURRENT_LEVEL.Key(), level); }
int LevelController::GetUnlockLevel() {
    // One past the last level means every level is won; a data folder without records bounds nothing.
    const int count = LevelCount();
    const int most = count > 0 ? std::min(UNLOCKED_LEVEL.most, count + 1) : UNLOCKED_LEVEL.most;
    return CPlayerPrefs::GetInt(UNLOCKED_LEVEL.Key(), UNLOCKED_LEVEL.intDefault, UNLOCKED_LEVEL.least, most);
}

int LevelController::LevelCount() {
    // Counted once per data folder: the records ship with the game and do not change in a run.
    static std::string countedIn;
    static int count = -1;
    if (count < 0 || countedIn != engine::DataDir()) {
        countedIn = engine::DataDir();
        count = 0;
        std::error_code ec;
        while (std::filesystem::exists(engine::DataPath("levels/Level_" + std::to_string(count + 1) + ".json"), ec)) ++count;
    }
    return count;
}
void LevelController::SetUnlockLevel(int level) { CPlayerPrefs::SetInt(UNLOCKED_LEVEL.Key(), level); }

int LevelController::GetNumStar(int level, int defaultStar) {
    return CPlayerPrefs::GetInt(NUM_STAR_LEVEL.For(level), defaultStar, NUM_STAR_LEVEL.least, NUM_STAR_LEVEL.most);
}

void LevelController::SetNumStar(int level, int value) {
    CPlayerPrefs::SetInt(NUM_STAR_LEVEL.For(level), std::max(value, GetNumStar(level, 0)));
}

void LevelController::RecordWin(int level, int stars) {
    SetNumStar(level, stars);
    if (level == GetUnlockLevel()) SetUnlockLevel(level + 1);
}
