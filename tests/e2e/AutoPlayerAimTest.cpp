// The auto-player spends its shots on balls it can hit.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "game/chain/Sphere.h"
#include "game/level/SphereController.h"
#include "tools/AutoPlayer.h"

namespace {

using Type = SphereKinds::Type;

// What was left of a level-1 chain that stood for good: one blue ball and, a diameter behind it,
// the pusher, side by side as the cannon sees them. A line at the pusher grazes the ball and a line
// at the ball grazes the pusher; shots fly on past pushers, so only the ball is a target, and it
// takes two more blue balls to clear the path.
TEST(AutoPlayerAim, ClearsABallStandingBesideThePusher) {
    GameFixture g;
    g.OpenLevel(1);
    g.Step();
    SphereController& c = *MainController::instance->sphereControllers.at(0);
    c.StopAllRoutines();  // no waves: only the two balls below
    c.completeSpawning = true;
    Sphere& ball = c.Spawn(true, Type::Sphere3);
    Sphere& pusher = c.Spawn(false, Type::Pusher);
    g.Step();
    for (auto [s, along] : {std::pair{&ball, 4.401f}, std::pair{&pusher, 3.881f}}) {
        int index = 0;
        auto p = GetPosition(c.waypoints(), c.waypoints()[0], 0, 1, along, index);
        ASSERT_TRUE(p);
        s->SetPosition(*p);
        s->pathIndex = index;
        s->SetSpeedAtOnce(0);
        s->tweeningTo.reset();
    }
    auto& bot = engine::SceneManager::scene().CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
    for (int i = 0; i < 60 * 60 && !c.spheres.empty(); ++i) g.Step();
    EXPECT_TRUE(c.spheres.empty()) << "the path is cleared";
    EXPECT_EQ(bot.SoFar().missedShots, 0) << "no shot aimed at a ball missed";
    EXPECT_LT(bot.SoFar().shots, 12);
}

}  // namespace
