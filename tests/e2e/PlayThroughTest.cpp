#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/ui/Button.h"
#include "game/shooter/CProgress.h"
#include "meta/progress/LevelController.h"
#include "tools/BotRun.h"
#include "ui/screens/CompleteDialog.h"
#include "ui/screens/GameScenes.h"
#include "ui/screens/LevelButton.h"
#include "ui/screens/PauseDialog.h"
#include "ui/screens/VideoBack.h"

namespace {

constexpr long long LEVEL_FRAMES = 60 * 60 * 5;

LevelButton* MapButton(int level) {
    for (LevelButton* b : engine::SceneManager::scene().FindObjectsOfType<LevelButton>())
        if (b->level == level) return b;
    return nullptr;
}

bool Open(LevelButton* b) { return b && b->gameObject().GetComponent<engine::Button>()->interactable; }

}  // namespace

// The auto-player wins the first level in the real play scene, then goes back to the map by
// the complete dialog's button: the stars are stored, and the map opens level 2.
TEST(PlayThrough, AutoPlayerWinsLevelOneAndTheMapOpensLevelTwo) {
    GameFixture g;
    std::string error;
    AutoPlayResult r = PlayLevelHeadless(1, 1, LEVEL_FRAMES, &error, true);
    ASSERT_EQ(error, "");
    ASSERT_TRUE(r.finished);
    EXPECT_TRUE(r.won);
    EXPECT_GE(r.stars, 1);
    EXPECT_GT(r.score, 0);
    EXPECT_EQ(LevelController::GetNumStar(1, 0), r.stars);
    EXPECT_EQ(LevelController::GetUnlockLevel(), 2);

    ASSERT_EQ(g.scene(), SCENE_MAP);
    g.Seconds(0.5f);
    EXPECT_TRUE(Open(MapButton(1)));
    EXPECT_TRUE(Open(MapButton(2)));
    EXPECT_FALSE(Open(MapButton(3)));
    EXPECT_TRUE(MapButton(2)->effect) << "the newest open level is highlighted";
    EXPECT_TRUE(MapButton(1)->stars->activeSelf());
}

// Stopped before the level ends, the result still tells how far the auto-player got.
TEST(PlayThrough, AnUnfinishedRunReportsItsScoreAndShotsSoFar) {
    GameFixture g;
    std::string error;
    AutoPlayResult r = PlayLevelHeadless(1, 1, 1200, &error);
    ASSERT_EQ(error, "");
    EXPECT_FALSE(r.finished);
    EXPECT_EQ(r.frames, 1200);
    EXPECT_GT(r.shots, 0);
    ASSERT_NE(MainController::instance, nullptr);
    EXPECT_EQ(r.score, static_cast<int>(MainController::instance->progress->Current()));
    EXPECT_GT(r.score, 0);
    EXPECT_NE(r.ToJson().find("\"unfinished\""), std::string::npos);
}

// A level built to be lost (fast, six colours, a short road): the fifth ball in the hole opens
// the continue offer, the auto-player presses its give-up button, and the complete dialog shows
// the loss. Nothing is stored as won.
TEST(PlayThrough, LevelBuiltToBeLostIsLostThroughTheContinueOffer) {
    GameFixture g;
    OverlaidData data;
    AutoPlayResult r;
    {
        std::string error;
        r = PlayLevelHeadless(1, 1, LEVEL_FRAMES, &error, false, false);  // on aim alone
        ASSERT_EQ(error, "");
    }
    ASSERT_TRUE(r.finished);
    EXPECT_FALSE(r.won);
    EXPECT_EQ(r.stars, 0);
    auto* shown = dynamic_cast<CompleteDialog*>(g.current());
    ASSERT_TRUE(shown) << "the level ends on the complete dialog";
    EXPECT_FALSE(shown->isWin);
    // Balls still fall while the offer opens, until it pauses play; the eighth would end the level.
    EXPECT_GE(MainController::instance->numBallFallHoles, 5);
    EXPECT_LT(MainController::instance->numBallFallHoles, 8) << "given up at the offer, not lost at the eighth";
    EXPECT_EQ(g.AdsCalls("ShowBannerBig"), 1) << "the continue offer opened once";
    EXPECT_EQ(LevelController::GetNumStar(1, 0), 0);
    EXPECT_EQ(LevelController::GetUnlockLevel(), 1);
    // The back key leaves the complete dialog up.
    g.Back();
    g.Seconds(0.5f);
    EXPECT_TRUE(dynamic_cast<CompleteDialog*>(g.current()));
}

// The play scene is one scene: one camera, one pause button; the pause dialog stops the board,
// and its continue starts it again.
TEST(PlayThrough, OnePlaySceneWithOnePauseButtonThatPausesTheBoard) {
    GameFixture g;
    g.OpenLevel(2);
    g.Seconds(1);
    auto& s = engine::SceneManager::scene();
    int cameras = 0, pauses = 0;
    for (auto& o : s.objects()) {
        cameras += o->CompareTag("MainCamera");
        pauses += o->name() == "pause";
    }
    EXPECT_EQ(cameras, 1);
    EXPECT_EQ(pauses, 1);
    ASSERT_TRUE(MainController::instance);
    EXPECT_EQ(MainController::instance->level, 2);

    g.Click(*s.Find("pause"));
    g.Seconds(0.6f);
    auto* pause = dynamic_cast<PauseDialog*>(g.current());
    ASSERT_TRUE(pause);
    EXPECT_TRUE(GameState::pauseGame);
    g.Click(g.ButtonIn(*pause, "continue"));
    g.Seconds(0.6f);
    EXPECT_FALSE(g.current());
    EXPECT_FALSE(GameState::pauseGame);

    // The back key opens the pause dialog while playing, and closes it again.
    g.Back();
    g.Seconds(0.6f);
    ASSERT_TRUE(dynamic_cast<PauseDialog*>(g.current()));
    g.Back();
    g.Seconds(0.6f);
    EXPECT_FALSE(g.current());
}

// A level whose record is missing says so in an OK dialog; its button goes back to the map.
TEST(PlayThrough, MissingLevelShowsItsMessageAndReturnsToTheMap) {
    GameFixture g;
    g.OpenLevel(424242);
    g.Seconds(0.5f);
    Dialog* d = g.current();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->dialogType, DialogType::Ok);
    EXPECT_FALSE(MainController::instance);
    g.Click(g.ButtonIn(*d, "ok"));
    g.Seconds(1.2f);
    EXPECT_EQ(g.scene(), SCENE_MAP);
}
