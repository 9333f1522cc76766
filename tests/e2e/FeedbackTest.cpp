// What the player sees and hears as play goes on, walked through the real play scene.
#include <gtest/gtest.h>

#include <vector>

#include "GameFixture.h"
#include "game/level/DangerWarning.h"
#include "game/shooter/MatchBurst.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

// A chain left alone rolls into the hole: the warning starts near it and beats faster as the
// front closes in.
TEST(Feedback, TheDangerWarningBeatsFasterAsTheFrontNearsTheHole) {
    GameFixture g;
    OverlaidData data;  // a fast level, built to be lost
    g.OpenLevel(1);
    auto* warning = engine::SceneManager::scene().FindObjectOfType<DangerWarning>();
    ASSERT_TRUE(warning);
    std::vector<int> beatFrames;
    for (int f = 0; f < 60 * 20 && !(MainController::instance && MainController::instance->numBallFallHoles > 0); ++f) {
        const int before = warning->beats();
        g.Step();
        if (warning->beats() > before) beatFrames.push_back(f);
    }
    ASSERT_GE(beatFrames.size(), 3u) << "the warning beat before the first ball fell";
    EXPECT_LT(beatFrames.back() - beatFrames[beatFrames.size() - 2], beatFrames[1] - beatFrames[0]);
    EXPECT_EQ(DangerWarning::Level(DangerWarning::NEAR_DISTANCE + 1), 0);
    EXPECT_EQ(DangerWarning::Level(0), 1);
}

// A bigger match bursts into more sparks; a chain reaction adds the ring and a short shake of
// the board that moves neither the camera nor the aim, and ends at rest.
TEST(Feedback, BurstsGrowWithTheMatchAndBigOnesShakeTheCameraGently) {
    GameFixture g;
    g.OpenLevel(1);
    g.Step();
    engine::Camera* cam = engine::Camera::main();
    ASSERT_TRUE(cam);
    const engine::Vector3 rest = cam->transform().position();
    const engine::Vector3 still{};
    auto& scene = engine::SceneManager::scene();
    MatchBurst& three = MatchBurst::Spawn(scene, {0, 0, 0}, 2, 3, 1);
    MatchBurst& six = MatchBurst::Spawn(scene, {0, 0, 0}, 2, 6, 1);
    EXPECT_LT(three.sparks(), six.sparks());
    EXPECT_FALSE(three.big());
    EXPECT_EQ(cam->drawShift, still) << "a plain match leaves the board still";
    MatchBurst& chain = MatchBurst::Spawn(scene, {0, 0, 0}, 2, 3, MatchBurst::BIG_COMBO);
    EXPECT_TRUE(chain.big());
    float farthest = 0;
    for (int f = 0; f < 30; ++f) {
        g.Step();
        farthest = std::max(farthest, cam->drawShift.Magnitude());
        EXPECT_EQ(cam->transform().position(), rest) << "the camera, and so the aim, stays";
    }
    EXPECT_GT(farthest, 0.01f);
    EXPECT_LT(farthest, 0.2f) << "gentle";
    EXPECT_EQ(cam->drawShift, still) << "and ends at rest";
    g.Seconds(1);
    EXPECT_TRUE(scene.FindObjectsOfType<MatchBurst>().empty()) << "bursts clear themselves away";
}
