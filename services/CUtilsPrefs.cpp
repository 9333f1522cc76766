/*
 * Keeps action times, flags and counters in the player preferences, under keys from the
 * persisted-key table. Action times are device-clock seconds stored per action name, and the
 * waiting checks compare them with the current time. Counters are read, changed and written back,
 * stopping at the limits of int instead of wrapping.
 */
#include "services/CUtilsPrefs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/time/LocalClock.h"
#include "meta/progress/CPlayerPrefs.h"
#include "meta/progress/PersistedKeys.h"

using namespace PersistedKeys;

namespace CUtils {

double GetCurrentTime() { return engine::DeviceClock().NowSecondsPrecise(); }

void SetActionTime(const std::string& action) { CPlayerPrefs::SetDouble(ACTION_TIME.For(action), GetCurrentTime()); }

double GetActionTime(const std::string& action) { return CPlayerPrefs::GetDouble(ACTION_TIME.For(action), 0); }

double GetActionDeltaTime(const std::string& action) {
    double stored = GetActionTime(action);
    // A time of 0 stands for an action never recorded; without this check the result would be the
    // whole clock reading.
    return stored == 0 ? 0 : GetCurrentTime() - stored;
}

bool IsActionAvailable(const std::string& action, int time, bool availableFirstTime) {
    if (CPlayerPrefs::HasKey(ACTION_TIME.For(action))) {
        // Whole seconds count: with a time of 60, 59.9 elapsed truncates to 59 and is refused. If
        // the clock is set back, elapsed turns negative and a wait of 0 or more stays closed until
        // the clock catches up.
        double elapsed = GetCurrentTime() - GetActionTime(action);
        // Compared in double: a hand-edited time must not overflow an integer conversion.
        return std::trunc(elapsed) >= static_cast<double>(time);
    }
    // Nothing is stored on this path, so the action stays available until SetActionTime is called
    // for it.
    if (availableFirstTime) return true;
    // Otherwise the first query itself starts the wait, and later calls measure from this moment.
    SetActionTime(action);
    return false;
}

bool IsGameRated() { return CPlayerPrefs::GetBool(RATE_GAME.Key(), RATE_GAME.BoolDefault()); }
void SetRemoveAds(bool value) { CPlayerPrefs::SetBool(REMOVE_ADS.Key(), value); }
bool IsAdsRemoved() { return CPlayerPrefs::GetBool(REMOVE_ADS.Key(), REMOVE_ADS.BoolDefault()); }
void SetBuyItem() { CPlayerPrefs::SetBool(BUY_ITEM.Key(), true); }
bool IsBuyItem() { return CPlayerPrefs::GetBool(BUY_ITEM.Key(), BUY_ITEM.BoolDefault()); }

void SetNumofEnterScene(const std::string& sceneName, int value) {
    CPlayerPrefs::SetInt(NUMOF_ENTER_SCENE.For(sceneName), value);
}

int GetNumofEnterScene(const std::string& sceneName) {
    return CPlayerPrefs::GetInt(NUMOF_ENTER_SCENE.For(sceneName), NUMOF_ENTER_SCENE.intDefault);
}

int IncreaseNumofEnterScene(const std::string& sceneName) {
    int count = GetNumofEnterScene(sceneName);
    // At the maximum the count stays put, since signed overflow is undefined.
    if (count < std::numeric_limits<int>::max()) ++count;
    SetNumofEnterScene(sceneName, count);
    return count;
}

void SetLeaderboardScore(int score) { CPlayerPrefs::SetInt(LEADERBOARD_SCORE.Key(), score); }
int GetLeaderboardScore() { return CPlayerPrefs::GetInt(LEADERBOARD_SCORE.Key(), LEADERBOARD_SCORE.intDefault); }

void AddLeaderboardScore(int amount) {
    // Adding in 64 bits lets the sum pass the int range before it is clamped: 2147483000 + 1000 is
    // stored as 2147483647.
    int64_t sum = static_cast<int64_t>(GetLeaderboardScore()) + amount;
    SetLeaderboardScore(static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

}  // namespace CUtils
