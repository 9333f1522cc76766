// Level 1 teaches the shot and the swap; a new kind of ball gets its card once, ever.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "game/chain/Sphere.h"
#include "game/level/Onboarding.h"
#include "game/level/SphereController.h"
#include "meta/progress/PersistedKeys.h"

namespace {
// Searched for again on each call, so no test holds on to a pointer from a scene that a later
// OpenLevel has replaced.
Onboarding* Teacher() { return engine::SceneManager::scene().FindObjectOfType<Onboarding>(); }
}  // namespace

TEST(Onboarding, LevelOneShowsTheFirstShotThenTheSwapAndNeverAgain) {
    GameFixture g;
    g.OpenLevel(1);
    g.Seconds(2);
    ASSERT_TRUE(Teacher());
    EXPECT_EQ(Teacher()->showing(), "first-shot");
    engine::Input::PointerMove({360, 300});
    engine::Input::PointerDown({360, 300});
    engine::Input::PointerUp({360, 300});
    g.Step(2);
    EXPECT_EQ(Teacher()->showing(), "swap") << "after the first shot";
    g.Seconds(6);
    EXPECT_EQ(Teacher()->showing(), "");
    // The same player opens level 1 again: no hint.
    g.OpenLevel(1);
    g.Seconds(2);
    EXPECT_EQ(Teacher()->showing(), "");
}

TEST(Onboarding, ANewKindOfBallGetsItsCardOnceAndIsStoredAsSeen) {
    GameFixture g;
    // Marking the first-shot hint as seen before the level opens keeps the level 1 lesson out of
    // showing(), which this test needs free for the ball card.
    CPlayerPrefs::SetBool(PersistedKeys::HINT_SEEN.For("first-shot"), true);
    g.OpenLevel(1);
    g.Seconds(6);
    auto freeze = [] {
        SphereController* c = MainController::instance->sphereControllers[0].get();
        // ASSERT_TRUE needs a function that returns void; here it also guards At(0), which needs
        // at least one ball in the chain.
        ASSERT_TRUE(c && c->Count() > 0);
        c->At(0)->iceLayer = 1;
    };
    freeze();
    g.Seconds(0.5f);
    EXPECT_EQ(Teacher()->showing(), "ice");
    EXPECT_TRUE(CPlayerPrefs::GetBool(PersistedKeys::BALL_CARD_SEEN.For("ice")));
    g.Seconds(Onboarding::CARD_TIME + 0.5f);
    EXPECT_EQ(Teacher()->showing(), "");
    // Reopening the level means freezing a ball again; the stored key is what has to keep the
    // second card away.
    g.OpenLevel(1);
    g.Seconds(6);
    freeze();
    g.Seconds(0.5f);
    EXPECT_EQ(Teacher()->showing(), "") << "a card seen once is not shown again";
    for (const char* key : {"ice", "hidden", "black", "ghost", "bombtime", "bomb", "multicolor", "color", "fire"})
        EXPECT_TRUE(Onboarding::CardFor(key)) << key;
}
