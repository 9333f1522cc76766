#include "game/shooter/GetCanonData.h"

#include "game/shooter/PlayUtils.h"
#include "meta/progress/CPlayerPrefs.h"

int GetCanonData::i = 1;

void GetCanonData::Awake() {
    CPlayerPrefs::SetInt("levelCanon", 1);
    i = CPlayerPrefs::GetInt("levelCanon", 1);
    level = CPlayerPrefs::GetInt("current_level", 1);
}

void GetCanonData::Update() {
    if (!PlayUtils::instance) return;
    const auto& thresholds = PlayUtils::instance->levelCannon;
    if (i < static_cast<int>(thresholds.size()) && thresholds[i - 1] < level) {
        ++i;
        CPlayerPrefs::SetInt("levelCanon", i);
    }
}
