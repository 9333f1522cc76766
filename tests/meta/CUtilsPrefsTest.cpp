/*
 * Checks the waiting times, flags and counters of CUtils against the preferences that hold them. A
 * waiting time is a Double kept under the action's name plus "_time" and compared with the
 * fixture's clock, which moves only when a test advances it, so elapsed times are exact.
 */
#include <gtest/gtest.h>

#include "meta/progress/CPlayerPrefs.h"
#include "PrefsFixture.h"
#include "services/CUtilsPrefs.h"

using CUtilsPrefsTest = PrefsFixture;

TEST_F(CUtilsPrefsTest, ActionNotAvailableFirstTimeStartsItsClock) {
    EXPECT_FALSE(CUtils::IsActionAvailable("rewarded_video", 60, false));
    EXPECT_EQ(CUtils::GetActionTime("rewarded_video"), 1'700'000'000.0);
    EXPECT_EQ(store->GetString("rewarded_video_time"), "1700000000");
    // The limit is inclusive: 59 of 60 seconds is refused and the sixtieth allows the action.
    clock->Advance(59);
    EXPECT_FALSE(CUtils::IsActionAvailable("rewarded_video", 60, false));
    EXPECT_EQ(CUtils::GetActionDeltaTime("rewarded_video"), 59.0);
    clock->Advance(1);
    EXPECT_TRUE(CUtils::IsActionAvailable("rewarded_video", 60, false));
    EXPECT_EQ(CUtils::GetActionTime("rewarded_video"), 1'700'000'000.0);  // a check does not restart it
}

TEST_F(CUtilsPrefsTest, ActionAvailableFirstTimeLeavesNoKey) {
    EXPECT_TRUE(CUtils::IsActionAvailable("gift", 60, true));
    EXPECT_FALSE(CPlayerPrefs::HasKey("gift_time"));
    EXPECT_EQ(CUtils::GetActionDeltaTime("gift"), 0.0);  // never set: 0, not the time since 1970

    // With true as the last argument the first check writes nothing, so the waiting time begins
    // only at this call.
    CUtils::SetActionTime("gift");
    clock->Advance(30);
    EXPECT_FALSE(CUtils::IsActionAvailable("gift", 31, true));
    EXPECT_TRUE(CUtils::IsActionAvailable("gift", 30, true));
}

TEST_F(CUtilsPrefsTest, ElapsedTimeIsTruncatedToWholeSeconds) {
    // 59.999 seconds count as 59, which falls short of 60 but satisfies 59.
    CPlayerPrefs::SetDouble("spin_time", 1'700'000'000.0 - 59.999);
    EXPECT_FALSE(CUtils::IsActionAvailable("spin", 60, false));
    EXPECT_TRUE(CUtils::IsActionAvailable("spin", 59, false));
    // The elapsed time is then about 1e300 seconds, far beyond any integer type, and converting
    // such a double to an integer is undefined in C++.
    CPlayerPrefs::SetDouble("spin_time", -1e300);  // a hand-edited time
    EXPECT_TRUE(CUtils::IsActionAvailable("spin", 60, false));
}

TEST_F(CUtilsPrefsTest, FlagsAndCountersUseTheirKeys) {
    EXPECT_FALSE(CUtils::IsGameRated());
    EXPECT_FALSE(CUtils::IsAdsRemoved());
    EXPECT_FALSE(CUtils::IsBuyItem());
    CUtils::SetRemoveAds(true);
    CUtils::SetBuyItem();
    EXPECT_TRUE(CPlayerPrefs::GetBool("remove_ads", false));
    EXPECT_TRUE(CPlayerPrefs::GetBool("buy_item", false));
    CPlayerPrefs::SetBool("rate_game", true);
    EXPECT_TRUE(CUtils::IsGameRated());

    EXPECT_EQ(CUtils::IncreaseNumofEnterScene("Map"), 1);
    EXPECT_EQ(CUtils::IncreaseNumofEnterScene("Map"), 2);
    EXPECT_EQ(CPlayerPrefs::GetInt("numof_enter_scene_Map"), 2);
    EXPECT_EQ(CUtils::GetNumofEnterScene("Home"), 0);

    CUtils::SetLeaderboardScore(5);
    CUtils::AddLeaderboardScore(7);
    EXPECT_EQ(CPlayerPrefs::GetInt("leaderboard_score"), 12);
    // 12 plus the largest int would overflow; the score is expected to stop at the maximum.
    CUtils::AddLeaderboardScore(std::numeric_limits<int>::max());
    EXPECT_EQ(CUtils::GetLeaderboardScore(), std::numeric_limits<int>::max());
}
