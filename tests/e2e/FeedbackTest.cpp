// What the player sees and hears as play goes on, walked through the real play scene.
#include <gtest/gtest.h>

#include <vector>

#include "GameFixture.h"
#include "game/level/DangerWarning.h"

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
