/*
 * Checks level progress, the currency balance, boosters and the leaderboard score, which are all
 * kept as preferences. Credits and debits store the new balance and then raise notifications; the
 * leaderboard and the balance display are driven by these, while SetBalance stores silently. The
 * notifications are static, so listeners last until they are removed or the fixture clears them.
 * Values out of range are corrected as they are read, not in the store.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "meta/progress/CurrencyBallance.h"
#include "meta/progress/CurrencyController.h"
#include "meta/progress/LevelController.h"
#include "meta/progress/PersistedKeys.h"
#include "meta/progress/PrefKeys.h"
#include "PrefsFixture.h"
#include "services/CUtilsPrefs.h"
#include "game/shooter/QuillonUtils.h"

using ProgressTest = PrefsFixture;

TEST_F(ProgressTest, FreshInstallReads) {
    using namespace PersistedKeys;
    struct Row {
        const char* what;
        int read;
        int expected;
    };
    // Building the table performs the reads, all on an empty store, so the check after the loop
    // covers every row. Bool results are compared as 0 or 1.
    const Row rows[] = {
        {"current level", LevelController::GetCurrentLevel(), 1},
        {"unlocked level", LevelController::GetUnlockLevel(), 1},
        {"balance", CurrencyController::GetBalance(), 10},
        {"booster 0", CPlayerPrefs::GetInt(BOOSTER_NUMBER.For(0), BOOSTER_NUMBER.intDefault), 2},
        {"booster 5", CPlayerPrefs::GetInt(BOOSTER_NUMBER.For(5), BOOSTER_NUMBER.intDefault), 2},
        {"music on", CPlayerPrefs::GetBool(MUSIC_ENABLED.Key(), MUSIC_ENABLED.BoolDefault()), true},
        {"sound on", CPlayerPrefs::GetBool(SOUND_ENABLED.Key(), SOUND_ENABLED.BoolDefault()), true},
        {"not rated", CUtils::IsGameRated(), false},
        {"ads not removed", CUtils::IsAdsRemoved(), false},
        {"no stars on the map", LevelController::GetNumStar(1, 0), 0},
        {"leaderboard", CUtils::GetLeaderboardScore(), 0},
    };
    for (const Row& r : rows) EXPECT_EQ(r.read, r.expected) << r.what;
    EXPECT_TRUE(store->Entries().empty()) << "a read created a key";
}

TEST_F(ProgressTest, KeyTableMatchesStoredKeys) {
    using namespace PersistedKeys;
    EXPECT_EQ(std::string(PrefKeys::CURRENCY), COINS.Key());
    EXPECT_EQ(std::string(CurrencyController::CURRENCY), COINS.Key());
    EXPECT_EQ(std::string(PrefKeys::CURRENT_LEVEL), CURRENT_LEVEL.Key());
    // Lookup turns a concrete key back into its table entry, and comparing addresses proves it is
    // that very entry. Keys ending in _time show the precedence: rewarded_video_time and
    // ask_rate_time find entries of their own, while spin_time falls to the general ACTION_TIME.
    EXPECT_EQ(Lookup("booster_3_number"), &BOOSTER_NUMBER);
    EXPECT_EQ(Lookup("rewarded_video_time"), &REWARDED_VIDEO_TIME);
    EXPECT_EQ(Lookup("ask_rate_time"), &ASK_RATE_TIME);
    EXPECT_EQ(Lookup("spin_time"), &ACTION_TIME);
    EXPECT_EQ(Lookup("is_guide_Swap_done"), &IS_GUIDE_DONE);
    EXPECT_EQ(Lookup("num_star_level_12"), &NUM_STAR_LEVEL);
    EXPECT_EQ(Lookup("facebook_friends"), nullptr);
}

TEST_F(ProgressTest, StarsAreNeverLoweredAndOnlyTheNewestLevelUnlocks) {
    LevelController::RecordWin(1, 2);
    LevelController::RecordWin(1, 1);
    EXPECT_EQ(LevelController::GetNumStar(1, 0), 2);
    EXPECT_EQ(LevelController::GetUnlockLevel(), 2);

    // With level 5 unlocked, winning level 1 again raises its stars from 2 to 3 but leaves the
    // unlock at 5; only the win of level 5 moves it to 6.
    LevelController::SetUnlockLevel(5);
    LevelController::RecordWin(1, 3);
    EXPECT_EQ(LevelController::GetNumStar(1, 0), 3);
    EXPECT_EQ(LevelController::GetUnlockLevel(), 5);
    LevelController::RecordWin(5, 1);
    EXPECT_EQ(LevelController::GetUnlockLevel(), 6);

    LevelController::SetCurrentLevel(4);
    EXPECT_EQ(LevelController::GetCurrentLevel(), 4);
    EXPECT_EQ(LevelController::GetNumStar(9, 1), 1);  // the map's default for a level never won
}

// Counts notifications for a test. The listeners capture this and no destructor removes them, so
// no balance change may be raised after the object is gone; the fixture's teardown clears them.
struct Notifications {
    int changed = 0;
    std::vector<int> increased;
    Notifications() {
        CurrencyController::onBalanceChanged.Subscribe([this] { ++changed; });
        CurrencyController::onBallanceIncreased.Subscribe([this](int v) { increased.push_back(v); });
    }
};

TEST_F(ProgressTest, CreditAndDebitRaiseTheirNotifications) {
    Notifications n;
    CurrencyController::SetBalance(6);
    EXPECT_EQ(n.changed, 0);

    // A debit above the balance is refused whole, with no change and no notification, whereas one
    // of exactly the balance succeeds and leaves 0.
    EXPECT_FALSE(CurrencyController::DebitBalance(7));
    EXPECT_EQ(CurrencyController::GetBalance(), 6);
    EXPECT_EQ(n.changed, 0);
    EXPECT_TRUE(CurrencyController::DebitBalance(6));
    EXPECT_EQ(CurrencyController::GetBalance(), 0);
    EXPECT_EQ(n.changed, 1);

    CurrencyController::CreditBalance(4);
    EXPECT_EQ(CurrencyController::GetBalance(), 4);
    EXPECT_EQ(n.changed, 2);
    EXPECT_EQ(n.increased, std::vector<int>{4});
}

TEST_F(ProgressTest, EveryCreditAddsToTheLeaderboardAndDebitsNeverLowerIt) {
    // What JobWorker does before its first frame.
    CurrencyController::onBallanceIncreased.Subscribe(&CUtils::AddLeaderboardScore);
    CurrencyController::CreditBalance(6);
    CurrencyController::CreditBalance(3);
    // The balance runs 10 + 6 + 3 - 10 = 9 and the score 6 + 3 = 9. They agree by coincidence,
    // because the score leaves out both the starting 10 and the debit.
    EXPECT_TRUE(CurrencyController::DebitBalance(10));
    EXPECT_EQ(CUtils::GetLeaderboardScore(), 9);
    EXPECT_EQ(CurrencyController::GetBalance(), 9);
}

TEST_F(ProgressTest, BalanceDisplayFollowsCreditsAndDebitsOnly) {
    std::string shown;
    {
        CurrencyBallance display([&](const std::string& t) { shown = t; });
        display.Awake();
        EXPECT_EQ(CurrencyBallance::instance, &display);
        display.Start();
        EXPECT_EQ(shown, "10");
        // SetBalance raises nothing, so the text goes stale at 10. The next credit shows 51, which
        // proves that the display reads the balance afresh instead of adding to what it showed.
        CurrencyController::SetBalance(50);
        EXPECT_EQ(shown, "10");
        CurrencyController::CreditBalance(1);
        EXPECT_EQ(shown, "51");
        CurrencyController::DebitBalance(11);
        EXPECT_EQ(shown, "40");
    }
    // Leaving the block destroys the display, which must give up the instance pointer and its
    // subscription, or a later credit would call into a dead object.
    EXPECT_EQ(CurrencyBallance::instance, nullptr);
    EXPECT_FALSE(CurrencyController::onBalanceChanged.HasListeners());
}

// Values a hand edit can store that read fine but make no sense: the readers answer the nearest
// sound value, and the stored values stay as they were (a later fair write replaces them).
TEST_F(ProgressTest, HandEditedValuesOutsideTheirRangeAreHeldToItWhereRead) {
    using namespace PersistedKeys;
    const int levels = LevelController::LevelCount();
    // The rows below use levels 2 and 3, so the game needs at least three.
    ASSERT_GE(levels, 3);
    struct Row {
        std::string key;
        int stored;
        std::function<int()> read;
        int expected;
    };
    // The ranges are at least 0 for coins, 0 to 999 for boosters, 1 to one past the last level for
    // the unlock, and 0 to 3 for stars. The last row holds a fair value, which must come back
    // unchanged.
    const std::vector<Row> rows = {
        {COINS.Key(), -50, [] { return CurrencyController::GetBalance(); }, 0},
        {BOOSTER_NUMBER.For(1), -3, [] { return Quillon::Utils::GetBoosterNumber(1); }, 0},
        {BOOSTER_NUMBER.For(2), 2147483647, [] { return Quillon::Utils::GetBoosterNumber(2); }, 999},
        {UNLOCKED_LEVEL.Key(), 5000, [] { return LevelController::GetUnlockLevel(); }, levels + 1},
        {UNLOCKED_LEVEL.Key(), -7, [] { return LevelController::GetUnlockLevel(); }, 1},
        {NUM_STAR_LEVEL.For(2), -2, [] { return LevelController::GetNumStar(2, 1); }, 0},
        {NUM_STAR_LEVEL.For(3), 40, [] { return LevelController::GetNumStar(3, 1); }, 3},
        {BOOSTER_NUMBER.For(3), 7, [] { return Quillon::Utils::GetBoosterNumber(3); }, 7},
    };
    for (const Row& r : rows) {
        CPlayerPrefs::SetInt(r.key, r.stored);
        const auto before = store->Find(r.key);
        EXPECT_EQ(r.read(), r.expected) << r.key << " = " << r.stored;
        // The second read would expose a reader whose first call had changed some state.
        EXPECT_EQ(r.read(), r.expected) << r.key << " read again";
        EXPECT_EQ(store->Find(r.key), before) << r.key << ": the stored value is kept";
    }
    // A booster bought on a count of 2147483647 neither wraps nor stays out of range.
    CPlayerPrefs::SetInt(BOOSTER_NUMBER.For(4), 2147483647);
    Quillon::Utils::ChangeBoosterNumber(4, 5);
    EXPECT_EQ(Quillon::Utils::GetBoosterNumber(4), 999);
    // Buying with -50 rubies is refused.
    CPlayerPrefs::SetInt(COINS.Key(), -50);
    // The stored -50 reads as 0, so even a debit of 1 asks for more than there is.
    EXPECT_FALSE(CurrencyController::DebitBalance(1));
}
