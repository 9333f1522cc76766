#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/ui/Button.h"
#include "game/chain/EffectBurst.h"
#include "game/shooter/CProgress.h"
#include "game/shooter/ScoreNumber.h"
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
    // The map celebrates: the stars land on level 1, then level 2 unlocks, as an animation.
    g.Seconds(0.5f);
    EXPECT_FALSE(Open(MapButton(2))) << "level 2 opens once the stars have landed";
    g.Seconds(2);
    EXPECT_TRUE(Open(MapButton(1)));
    EXPECT_TRUE(Open(MapButton(2)));
    EXPECT_FALSE(Open(MapButton(3)));
    EXPECT_TRUE(MapButton(2)->effect) << "the newest open level is highlighted";
    EXPECT_TRUE(MapButton(1)->stars->activeSelf());
}

// The end-of-path bonus flies to the counter ball by ball; the complete dialog opens once the
// last one has landed, with the score the header shows for good.
TEST(PlayThrough, TheCompleteDialogShowsTheFinalScore) {
    GameFixture g;
    std::string error;
    AutoPlayResult r = PlayLevelHeadless(1, 1, LEVEL_FRAMES, &error);
    ASSERT_EQ(error, "");
    ASSERT_TRUE(r.won);
    auto* done = dynamic_cast<CompleteDialog*>(g.current());
    ASSERT_TRUE(done);
    g.Seconds(4);
    ASSERT_TRUE(ScoreNumber::instance);
    EXPECT_EQ(done->score, ScoreNumber::instance->Number());
    EXPECT_EQ(r.score, ScoreNumber::instance->Number());
    EXPECT_EQ(done->numStars, MainController::instance->progress->GetReachedTarget());
    EXPECT_EQ(done->level, 1);

    // Its "Next" starts level 2.
    ASSERT_TRUE(done->next && done->next->activeInHierarchy());
    g.Click(*done->next);
    g.Seconds(1.5f);
    ASSERT_EQ(g.scene(), SCENE_PLAY);
    ASSERT_TRUE(MainController::instance);
    EXPECT_EQ(MainController::instance->level, 2);
    EXPECT_FALSE(g.current());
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

namespace {
// Counts, once a second, the effects and the objects of the scene it lives in.
class SceneCensus : public engine::Component {
public:
    std::size_t mostEffects = 0, earlyObjects = 0, lateObjects = 0;
    long long frames = 0;
    void Update() override {
        if (++frames % 60) return;
        std::size_t effects = 0;
        for (const auto& o : scene().objects()) effects += o->GetComponent<EffectBurst>() != nullptr;
        mostEffects = std::max(mostEffects, effects);
        std::size_t& most = frames <= 60 * 30 ? earlyObjects : lateObjects;
        most = std::max(most, scene().objects().size());
    }
};
}  // namespace

// Every explosion leaves an effect object that must end with its animation: through a long
// level, the scene holds no more effects than a few blasts at once, and no more objects late
// in the level than in its first half minute.
TEST(PlayThrough, EffectsEndWithTheirAnimationSoTheSceneStaysTheSameSizeThroughALevel) {
    GameFixture g;
    std::string error;
    engine::Ref<SceneCensus> watch;
    PlayLevelHeadless(8, 1, LEVEL_FRAMES, &error, false, true,
                      [&](engine::Scene& scene) { watch = &scene.CreateObject("Census").AddComponent<SceneCensus>(); });
    ASSERT_EQ(error, "");
    ASSERT_TRUE(watch);  // the play scene stays loaded after the run
    const SceneCensus& census = *watch;
    ASSERT_GT(census.frames, 60 * 50) << "the level ended too soon to show a leak";
    EXPECT_LE(census.mostEffects, 40u);
    EXPECT_LE(census.lateObjects, census.earlyObjects + 40);
}
