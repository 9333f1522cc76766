/*
 * Keeps small per-player records in the preferences store and sorts ball kinds. Booster counts,
 * attempts and shown tips each get a key of their own from a PersistedKeys entry and an id or
 * level, while the rating time has a single key. Nothing is cached here, so each getter goes back
 * to the store.
 */
#include "game/shooter/QuillonUtils.h"

#include <string>

#include "game/chain/Sphere.h"
#include "meta/progress/CPlayerPrefs.h"
#include "meta/progress/PersistedKeys.h"
#include "services/CUtilsPrefs.h"

namespace Quillon {

bool Utils::IsNormalBall(const Sphere& sphere) { return IsNormalBall(sphere.type); }
bool Utils::IsSpecialBall(const Sphere& sphere) { return IsSpecialBall(sphere.type); }
bool Utils::IsSpecialBall(SphereKinds::Type t) {
    using T = SphereKinds::Type;
    return t == T::MultiColor || t == T::Bomb || t == T::Color || t == T::Hidden;
}

namespace {
std::string BoosterKey(int id) { return PersistedKeys::BOOSTER_NUMBER.For(id); }
}  // namespace

int Utils::GetBoosterNumber(int boosterId) {
    using PersistedKeys::BOOSTER_NUMBER;
    // The key's own entry supplies the default and the bounds, so a reader needn't check the range
    // itself.
    return CPlayerPrefs::GetInt(BoosterKey(boosterId), BOOSTER_NUMBER.intDefault, BOOSTER_NUMBER.least, BOOSTER_NUMBER.most);
}
// Stores without raising the event; listeners hear of a change only through ChangeBoosterNumber.
void Utils::SetBoosterNumber(int boosterId, int number) { CPlayerPrefs::SetInt(BoosterKey(boosterId), number); }
void Utils::ChangeBoosterNumber(int boosterId, int value) {
    SetBoosterNumber(boosterId, GetBoosterNumber(boosterId) + value);
    // Raised after the store, so a listener that calls GetBoosterNumber reads the new count.
    onBoosterNumberChanged.Raise(boosterId);
}

void Utils::IncreaseNumAttempts(int level) {
    // A level never tried reads as 0, so its first attempt stores 1.
    CPlayerPrefs::SetInt(PersistedKeys::NUM_ATTEMPT_LEVEL.For(level), GetNumAttempts(level) + 1);
}
int Utils::GetNumAttempts(int level) { return CPlayerPrefs::GetInt(PersistedKeys::NUM_ATTEMPT_LEVEL.For(level), 0); }
void Utils::ShowTip(int level) { CPlayerPrefs::SetBool(PersistedKeys::SHOW_TIP_LEVEL.For(level), true); }
bool Utils::IsTipShown(int level) { return CPlayerPrefs::GetBool(PersistedKeys::SHOW_TIP_LEVEL.For(level), false); }

void Utils::SetAskRateTime() { CPlayerPrefs::SetDouble(PersistedKeys::ASK_RATE_TIME.Key(), CUtils::GetCurrentTime()); }
double Utils::GetAskRateTime() { return CPlayerPrefs::GetDouble(PersistedKeys::ASK_RATE_TIME.Key(), 0); }

}  // namespace Quillon
