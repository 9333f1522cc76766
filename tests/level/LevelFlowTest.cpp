/*
 * Drives the rules of a running and ending level: rewards for several explosions in one shot,
 * guides, balls lost in the hole, the paid continue, and what a win or loss stores and shows.
 * Tests call the flow object directly, then step frames or seconds so that timers and dialogs can
 * act, and read the result from the current dialog, the store or the recorded ad calls. The store,
 * the test ads, the pause flag and the continue counter are global, so FlowFixture sets them
 * afresh for each test that uses it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "chain/ChainFixture.h"
#include "engine/storage/KeyValueStore.h"
#include "game/level/Attacks.h"
#include "game/level/Guide.h"
#include "game/level/GuideController.h"
#include "game/level/PlayScene.h"
#include "game/shooter/CProgress.h"
#include "meta/progress/CPlayerPrefs.h"
#include "meta/progress/CurrencyController.h"
#include "meta/progress/LevelController.h"
#include "game/shooter/QuillonUtils.h"
#include "services/ads/AdsController.h"
#include "services/ads/CUtilsAds.h"
#include "support/TestServices.h"
#include "support/PlayDialogs.h"
#include "ui/screens/VideoBack.h"

namespace {

/// The chain fixture with a fresh store, the play scene's real dialogs and no offer left over
/// from another test.
struct FlowFixture : ChainFixture {
    // Prepare runs inside the base initializer, so the store, the ads and the flags are reset
    // before ChainFixture sees the level. The dialogs have to wait for the constructor body,
    // because scene() belongs to the finished base.
    FlowFixture() : ChainFixture(Prepare(StraightLevel())) { AddPlayDialogs(scene()); }
    // Hands back the very reference it was given, so a temporary level stays valid just until the
    // base constructor call ends; don't keep the result any longer.
    static const Attacks& Prepare(const Attacks& a) {
        engine::SetStore(std::make_unique<engine::MemoryStore>());
        InstallTestAds();
        MainController::overnomore = 0;
        GameState::pauseGame = false;
        return a;
    }
    static bool Showing(DialogType t) { return DialogController::instance->IsDialogShowing(t); }
    // A derived destructor body runs before the base destructor, so ChainFixture is torn down
    // after the store has been set to null.
    ~FlowFixture() { engine::SetStore(nullptr); }

    std::vector<Sphere*> Group(int n) { return Segment(std::vector<Type>(n, Type::Sphere1), 10, 0); }
};

}  // namespace

TEST(LevelFlow, ComboTableCountsTheExplosionsOfOneShot) {
    FlowFixture f;
    auto group = f.Group(3);
    struct Row {
        const char* sound;
        int bonus;  // 0: none
    };
    // Row n - 1 belongs to the n-th explosion of the shot: the fourth, for example, plays "c3" and
    // pays 5000. The last row repeats the one before it to show that the reward stops growing at
    // the sixth.
    const Row rows[] = {{"Match", 0}, {"c1", 1000}, {"c2", 2000}, {"c3", 5000}, {"c4", 10000}, {"c5", 20000}, {"c5", 20000}};
    f.flow->OnCannonShoot();  // the first shot of a level resets the count
    // The result is thrown away on purpose: sounds recorded up to here must not satisfy the first
    // search in the loop.
    TakePlayedSounds();
    for (int n = 1; n <= 7; ++n) {
        size_t before = f.flow->bonuses.size();
        f.flow->GiveCompliment(group);
        auto sounds = TakePlayedSounds();
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), rows[n - 1].sound), sounds.end()) << n;
        if (rows[n - 1].bonus == 0) {
            EXPECT_EQ(f.flow->bonuses.size(), before) << n;
        } else {
            // Has to be an ASSERT, since back() on an empty vector is undefined.
            ASSERT_EQ(f.flow->bonuses.size(), before + 1) << n;
            EXPECT_EQ(f.flow->bonuses.back().score, rows[n - 1].bonus) << n;
            // The bonus appears at the middle ball of the three.
            EXPECT_EQ(f.flow->bonuses.back().position, group[1]->position()) << n;
        }
        // Puts each explosion in a frame of its own, which shows that the count lasts across
        // frames until another shot.
        f.Step();
    }
    EXPECT_EQ(f.shooter->thunderRequests, 0);

    // A shot after explosions in later frames starts a new count; so does a shot that exploded nothing.
    f.flow->OnCannonShoot();
    f.flow->GiveCompliment(group);
    EXPECT_EQ(f.flow->numContinuousExplode, 1);
    f.Step();
    // Nothing explodes between this shot and the next, so the count must be 0 at the end.
    f.flow->OnCannonShoot();
    f.Step();
    f.flow->OnCannonShoot();
    EXPECT_EQ(f.flow->numContinuousExplode, 0);
}

TEST(LevelFlow, FourthExplosionGivesAFireBall) {
    FlowFixture f;
    f.StepSeconds(1.3f);  // the cannon holds its first balls
    auto group = f.Group(3);
    f.flow->OnCannonShoot();
    // All four explosions fall in one frame; the count grows per call, not per frame.
    for (int n = 0; n < 4; ++n) f.flow->GiveCompliment(group);
    f.Step(2);
    ASSERT_TRUE(f.shooter->slots[0].sphere);
    EXPECT_EQ(f.shooter->slots[0].sphere->type, Type::Fire);
}

TEST(LevelFlow, GuideTable) {
    using T = Guide::Type;
    // The nullopt rows are checks too: 80, 90 and 100 lie between 10 and 110, which both have a
    // guide, and must give none.
    const std::pair<int, std::optional<T>> table[] = {
        {1, std::nullopt}, {2, T::TipSkipBall},  {4, T::TipSkipBall},   {5, T::TipSwitchBalls}, {6, T::bossbien},
        {19, T::bossbien}, {35, T::bomtime},     {10, T::bossxanh},     {110, T::boss},         {210, T::bossbang},
        {2500, T::bang},   {1200, T::banhno},    {8000, T::khicau},     {80, std::nullopt},     {90, std::nullopt},
        {100, std::nullopt}, {34444, T::TipSwitchBalls},
    };
    for (auto& [level, type] : table) EXPECT_EQ(GuideForLevel(level), type) << level;
}

TEST(LevelFlow, GuidesShowHideAndRememberBeingSeen) {
    FlowFixture f;
    auto& g = f.scene().CreateObject("Guides").AddComponent<GuideController>();
    auto& holder = f.scene().CreateObject("Guide", &g.transform());
    // Nothing here passes the guide to the controller; the parent given to CreateObject is the
    // only link the test sets up between them.
    auto& guide = holder.AddComponent<Guide>();
    guide.type = Guide::Type::SwitchBalls;
    guide.autoHideAfterTime = 1;
    auto& content = f.scene().CreateObject("Content", &holder.transform());
    content.SetActive(false);
    guide.content = &content;

    EXPECT_FALSE(g.IsShowing(Guide::Type::SwitchBalls));
    g.Show(Guide::Type::SwitchBalls);
    EXPECT_TRUE(g.IsShowing(Guide::Type::SwitchBalls));
    EXPECT_FALSE(g.IsShowing(Guide::Type::bomtime));
    // Runs just past autoHideAfterTime, so the guide has to go away without a call to hide it.
    f.StepSeconds(1.1f);
    EXPECT_FALSE(g.IsShowing(Guide::Type::SwitchBalls));
    // The mark is stored under a key that spells out the type's name, so a changed spelling would
    // no longer find marks already saved.
    EXPECT_TRUE(CPlayerPrefs::GetBool("is_guide_SwitchBalls_done"));
}

TEST(LevelFlow, FifthFallenBallOffersAContinueAndTheEighthLoses) {
    FlowFixture f;
    for (int i = 0; i < 4; ++i) f.flow->IncreaseFallingHole();
    EXPECT_FALSE(DialogController::instance->IsDialogShowing());
    f.flow->IncreaseFallingHole();
    ASSERT_TRUE(CurrentDialog<VideoBack>());
    f.StepSeconds(0.6f);
    EXPECT_TRUE(GameState::pauseGame) << "the offer pauses play";
    // The balance is exactly the price, so the 0 read below proves that the continue was paid for
    // once and in full.
    CurrencyController::SetBalance(VideoBack::CONTINUE_PRICE);
    CurrentDialog<VideoBack>()->RubiesClick();
    EXPECT_FALSE(GameState::pauseGame);
    EXPECT_EQ(CurrencyController::GetBalance(), 0);
    f.StepSeconds(2.1f);
    EXPECT_EQ(MainController::overnomore, 1);
    EXPECT_FALSE(DialogController::instance->IsDialogShowing());
    // One continue has been used, so falls six and seven bring no second offer and the eighth ends
    // the level.
    f.flow->IncreaseFallingHole();  // sixth
    f.flow->IncreaseFallingHole();  // seventh
    EXPECT_FALSE(DialogController::instance->IsDialogShowing());
    EXPECT_EQ(f.flow->status, MainController::Status::Playing);
    f.flow->IncreaseFallingHole();  // eighth
    ASSERT_TRUE(CurrentDialog<CompleteDialog>());
    EXPECT_FALSE(CurrentDialog<CompleteDialog>()->isWin);
    EXPECT_EQ(f.flow->status, MainController::Status::Completed);
    // The counter is static; it goes back to 0 with the loss so that a used continue does not
    // carry into another level.
    EXPECT_EQ(MainController::overnomore, 0);
}

TEST(LevelFlow, EighthBallBeforeTheOfferHasBeenUpTwoSecondsDoesNotEndTheLevel) {
    FlowFixture f;
    // No frame is stepped between the falls, so the offer raised by the fifth has been up for no
    // time at all when the eighth arrives.
    for (int i = 0; i < 8; ++i) f.flow->IncreaseFallingHole();
    EXPECT_EQ(f.flow->status, MainController::Status::Playing);
    ASSERT_TRUE(CurrentDialog<VideoBack>());
    CurrentDialog<VideoBack>()->DongOver();
    EXPECT_EQ(f.flow->status, MainController::Status::Completed);
    ASSERT_TRUE(CurrentDialog<CompleteDialog>());
    EXPECT_EQ(AdsCalls("ShowInterstitial"), 1);  // the interstitial after a loss
}

// Taken the continue after the eighth fell early, the next ball that falls loses the level: the
// chain cannot drain into the hole and win it.
TEST(LevelFlow, ABallFallingAfterAnEarlyEighthAndAContinueLoses) {
    FlowFixture f;
    for (int i = 0; i < 8; ++i) f.flow->IncreaseFallingHole();
    ASSERT_TRUE(CurrentDialog<VideoBack>());
    f.StepSeconds(0.6f);
    CurrencyController::SetBalance(VideoBack::CONTINUE_PRICE);
    CurrentDialog<VideoBack>()->RubiesClick();
    // Eight balls are already gone and the level still plays on. A loss tested as "exactly eight"
    // would never come after this, which is why the ninth fall must be able to end it.
    f.StepSeconds(2.1f);
    EXPECT_EQ(f.flow->status, MainController::Status::Playing);
    f.flow->IncreaseFallingHole();  // ninth
    ASSERT_TRUE(CurrentDialog<CompleteDialog>());
    EXPECT_FALSE(CurrentDialog<CompleteDialog>()->isWin);
    EXPECT_EQ(f.flow->status, MainController::Status::Completed);
}

TEST(LevelFlow, LossShowsAnInterstitialUnlessAdsWereRemoved) {
    for (bool removed : {false, true}) {
        FlowFixture f;
        InstallTestAds(true);
        f.StepSeconds(0.5f);  // the interstitial has loaded
        // Set after the interstitial has had time to load, so an ad that is ready must still be
        // held back.
        if (removed) CUtils::SetNoAdsActive();
        // isWin is not set in this test, so the level ends as a loss.
        f.flow->OnComplete();
        f.StepSeconds(1);
        EXPECT_EQ(AdsCalls("ShowInterstitial"), removed ? 0 : 1);
        EXPECT_EQ(AdsCalls("HandleInterstitialOpened"), removed ? 0 : 1);
    }
}

TEST(LevelFlow, CompleteDialogWaitsForCompleteTime) {
    // The first value puts the complete time in the future, the second in the past, where one
    // frame is enough.
    for (float ahead : {1.5f, -1.0f}) {
        FlowFixture f;
        f.flow->SetCompleteTime(engine::Time::now() + ahead);
        f.flow->OnCompletePath(0);
        EXPECT_TRUE(f.flow->isWin);
        f.Step();
        if (ahead > 0) {
            // A negative completedAt means that the level has not completed yet, even though isWin
            // is already true.
            EXPECT_LT(f.flow->completedAt, 0) << ahead;
            f.StepSeconds(ahead);
        }
        EXPECT_GE(f.flow->completedAt, 0) << ahead;
        ASSERT_TRUE(CurrentDialog<CompleteDialog>()) << ahead;
        EXPECT_TRUE(CurrentDialog<CompleteDialog>()->isWin);
    }
}

TEST(LevelFlow, WinKeepsBestStarsAndUnlocksOnlyFromTheNewestLevel) {
    struct Case {
        int unlocked, played, storedStars, earnedStars, expectStars, expectUnlocked;
    };
    const Case cases[] = {
        {1, 1, 0, 2, 2, 2},  // newest level: unlocks the next
        {5, 3, 3, 1, 3, 5},  // older level: best stars kept, nothing unlocked
        {5, 3, 1, 3, 3, 5},
    };
    for (const Case& c : cases) {
        FlowFixture f;
        auto& progress = f.scene().CreateObject("Bar").AddComponent<CProgress>();
        progress.targetsPercent = {0.3f, 0.6f, 0.9f};
        f.flow->progress = &progress;
        f.Step();
        progress.maxProgress = 100;
        // Lands exactly on a target: with a maximum of 100, two stars give 60, which is the 0.6
        // target, so reaching a target counts as passing it.
        progress.Current(c.earnedStars * 30.0f);
        LevelController::SetUnlockLevel(c.unlocked);
        LevelController::SetNumStar(c.played, c.storedStars);
        f.flow->level = c.played;
        f.flow->isWin = true;
        f.flow->OnComplete();
        f.flow->OnComplete();  // a second end is ignored
        ASSERT_TRUE(CurrentDialog<CompleteDialog>());
        EXPECT_EQ(CurrentDialog<CompleteDialog>()->numStars, c.earnedStars);
        EXPECT_EQ(CurrentDialog<CompleteDialog>()->score, c.earnedStars * 30);
        EXPECT_EQ(LevelController::GetNumStar(c.played, 0), c.expectStars) << c.played;
        EXPECT_EQ(LevelController::GetUnlockLevel(), c.expectUnlocked) << c.played;
    }
}

TEST(LevelFlow, NewLevelNeverStartsPaused) {
    // FlowFixture can't be used here: its Prepare clears pauseGame and would hide the leftover
    // flag that the scene itself has to clear.
    HeadlessWorld w;
    engine::SetStore(std::make_unique<engine::MemoryStore>());
    GameState::pauseGame = true;  // left over from a pause dialog of the last level
    ASSERT_EQ(BuildPlayScene(w.scene, 1), "");
    w.Step();
    EXPECT_FALSE(GameState::pauseGame);
    EXPECT_EQ(Quillon::Utils::GetNumAttempts(1), 1);
    engine::SetStore(nullptr);
}

// A level-start panel keeps its place on a clear board, and moves off a path that runs under it
// without landing on the cannon or the boss.
TEST(LevelFlow, GuidePanelStandsClearOfPathCannonAndBoss) {
    const engine::Vector2 preferred{0, -1.9f};
    Attacks clear;
    clear.cannonPosition = engine::Vector3{0, -4.0f, 0};
    clear.pathNodes = {{{-4.2f, 4.0f, 0}, {0, 4.0f, 0}, {4.2f, 4.0f, 0}}};
    const engine::Vector2 kept = GuidePanelAt(clear, preferred, 4.8f, 1.3f);
    EXPECT_FLOAT_EQ(kept.x, preferred.x);
    EXPECT_FLOAT_EQ(kept.y, preferred.y);

    Attacks crossed = clear;
    // The path now runs straight through the preferred spot at y = -1.9, with the cannon just
    // above it and the boss higher up.
    crossed.pathNodes = {{{-4.2f, -1.9f, 0}, {0, -1.9f, 0}, {4.2f, -1.9f, 0}}};
    crossed.cannonPosition = engine::Vector3{0, -0.4f, 0};
    crossed.boss = {{"position", {0, 3.0}}};
    const engine::Vector2 moved = GuidePanelAt(crossed, preferred, 4.8f, 1.3f);
    // 0.65 is half the panel height of 1.3; the second number is the room kept from each thing.
    // The centre must be over 1.05 from the path, 1.65 from the cannon and 1.75 from the boss,
    // which leaves y below -2.95 or above 4.75. Between cannon and boss there is no room, as both
    // limits meet at 1.25.
    EXPECT_GT(std::fabs(moved.y + 1.9f), 0.65f + 0.4f) << "still on the path";
    EXPECT_GT(std::fabs(moved.y + 0.4f), 0.65f + 1.0f) << "on the cannon";
    EXPECT_GT(std::fabs(moved.y - 3.0f), 0.65f + 1.1f) << "on the boss";
}
