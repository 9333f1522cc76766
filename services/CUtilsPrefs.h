#pragma once
// Named preference helpers: flags, counters, and the action-time gating behind every cool-down.
// Action times are seconds since 1970-01-01 00:00 read on the device's local clock.
#include <string>

namespace CUtils {

double GetCurrentTime();

void SetActionTime(const std::string& action);
/// 0 when the action was never timed.
double GetActionTime(const std::string& action);
/// Seconds since the action time; 0 when the action was never timed.
double GetActionDeltaTime(const std::string& action);
/// True once `time` whole seconds have passed since the action time. An action never timed is
/// available at once when `availableFirstTime`; otherwise its clock starts now and it is not.
bool IsActionAvailable(const std::string& action, int time, bool availableFirstTime = false);

bool IsGameRated();
void SetRemoveAds(bool value);
bool IsAdsRemoved();
void SetBuyItem();
bool IsBuyItem();

void SetNumofEnterScene(const std::string& sceneName, int value);
int GetNumofEnterScene(const std::string& sceneName);
/// Counts one more entry and answers the new count (1 on the first entry).
int IncreaseNumofEnterScene(const std::string& sceneName);

void SetLeaderboardScore(int score);
int GetLeaderboardScore();
/// Adds a credited amount to the lifetime total (stops at the largest int rather than wrap).
void AddLeaderboardScore(int amount);

}  // namespace CUtils
