/*
 * Awake resets the stored look to 1 and reads the level; Update then raises and stores the look
 * step by step.
 */
#include "game/shooter/GetCanonData.h"

#include "game/shooter/PlayUtils.h"
#include "meta/progress/CPlayerPrefs.h"
#include "meta/progress/PersistedKeys.h"

int GetCanonData::i = 1;

void GetCanonData::Awake() {
    CPlayerPrefs::SetInt(PersistedKeys::LEVEL_CANON.Key(), 1);
    i = CPlayerPrefs::GetInt(PersistedKeys::LEVEL_CANON.Key(), 1);
    level = CPlayerPrefs::GetInt(PersistedKeys::CURRENT_LEVEL.Key(), 1);
}

void GetCanonData::Update() {
    if (!PlayUtils::instance) return;
    const auto& thresholds = PlayUtils::instance->levelCannon;
    // With thresholds 10, 20 and 30 at level 15, the look goes to 2 and stays.
    if (i < static_cast<int>(thresholds.size()) && thresholds[i - 1] < level) {
        ++i;
        CPlayerPrefs::SetInt(PersistedKeys::LEVEL_CANON.Key(), i);
    }
}
