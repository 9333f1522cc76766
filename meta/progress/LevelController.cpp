#include "meta/progress/LevelController.h"

#include <algorithm>

#include "meta/progress/CPlayerPrefs.h"
#include "meta/progress/PersistedKeys.h"

using namespace PersistedKeys;

int LevelController::GetCurrentLevel() { return CPlayerPrefs::GetInt(CURRENT_LEVEL.Key(), CURRENT_LEVEL.intDefault); }
void LevelController::SetCurrentLevel(int level) { CPlayerPrefs::SetInt(CURRENT_LEVEL.Key(), level); }
int LevelController::GetUnlockLevel() { return CPlayerPrefs::GetInt(UNLOCKED_LEVEL.Key(), UNLOCKED_LEVEL.intDefault); }
void LevelController::SetUnlockLevel(int level) { CPlayerPrefs::SetInt(UNLOCKED_LEVEL.Key(), level); }

int LevelController::GetNumStar(int level, int defaultStar) {
    return CPlayerPrefs::GetInt(NUM_STAR_LEVEL.For(level), defaultStar);
}

void LevelController::SetNumStar(int level, int value) {
    CPlayerPrefs::SetInt(NUM_STAR_LEVEL.For(level), std::max(value, GetNumStar(level, 0)));
}

void LevelController::RecordWin(int level, int stars) {
    SetNumStar(level, stars);
    if (level == GetUnlockLevel()) SetUnlockLevel(level + 1);
}
