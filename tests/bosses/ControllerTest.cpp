#include <gtest/gtest.h>

#include <algorithm>

#include "BossFixture.h"
#include "game/bosses/BossHazardViews.h"
#include "game/bosses/HealthBars.h"
#include "game/level/SphereController.h"
#include "game/shooter/CProgress.h"
#include "meta/progress/LevelController.h"

namespace {

enum class Hit { Shot, Thunder, Black, Ice, Ghost };

struct Case {
    const char* name;
    int level;
    Hit hit;
    float defeatAfter;  // seconds from the last life to the end of the level
};

// Takes one life the way the controller counts it; returns false when the hit did not count.
void TakeLife(BossFixture& f, Hit hit, int counterNow) {
    switch (hit) {
        case Hit::Shot: f.boss().OnTriggerEnter(BossFixture::Volume(f.MakeBall(Sphere::Type::Sphere1, Sphere::Status::Flying))); break;
        case Hit::Thunder: f.boss().OnTriggerEnter(BossFixture::Volume(f.MakeBall(Sphere::Type::Thunder, Sphere::Status::Flying))); break;
        case Hit::Black: SphereController::a = counterNow; break;
        case Hit::Ice: Sphere::a = counterNow; break;
        case Hit::Ghost: Sphere::c = counterNow; break;
    }
}

class BossControllerTest : public ::testing::TestWithParam<Case> {};

}  // namespace

// Each controller loses lives by its own rule, its bar follows, and the defeat step runs once:
// the level is won with the 20000 bonus on the score when the result is taken.
TEST_P(BossControllerTest, LosesLivesByItsRuleAndIsDefeatedOnce) {
    const Case c = GetParam();
    BossFixture f(c.level);
    f.Step();
    BossController& boss = f.boss();
    engine::Ref<BossController> alive(&boss);
    boss.SetLives(3);
    f.Step();
    engine::GameObject* panel = HealthPanelOf(boss.gameObject());
    ASSERT_NE(panel, nullptr);
    engine::SpriteRenderer* bar = panel->transform().GetChild(1)->gameObject().GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f) << "full at the start";

    TakePlayedSounds();
    TakeLife(f, c.hit, 2);
    f.Step();
    EXPECT_EQ(boss.lives, 2);
    const auto played = TakePlayedSounds();
    const std::string hitSound = c.hit == Hit::Shot ? "Trungboss" : "trungbossbienhinh";
    EXPECT_NE(std::find(played.begin(), played.end(), hitSound), played.end()) << "the hit sounds";
    EXPECT_NEAR(bar->fillAmount, 2.0f / 3.0f, 1e-5f);

    // A counter falling by two in one frame costs both lives with one reaction.
    if (c.hit == Hit::Shot || c.hit == Hit::Thunder) {
        TakeLife(f, c.hit, 0);
        f.Step();
        TakeLife(f, c.hit, 0);
    } else {
        TakeLife(f, c.hit, 0);
    }
    const float dying = engine::Time::now();
    f.Step();
    if (alive) {
        EXPECT_EQ(alive->lives, 0);
        EXPECT_TRUE(alive->dying());
    }
    while (f.flow().status != MainController::Status::Completed && engine::Time::now() - dying < 3) f.Step();
    EXPECT_NEAR(engine::Time::now() - dying, c.defeatAfter, 1.5f / 60);
    EXPECT_TRUE(f.flow().isWin);
    // Each level has its own star scores: the stars are at least those the bonus alone reaches.
    ASSERT_TRUE(f.flow().progress);
    const int stars = LevelController::GetNumStar(c.level, 0);
    EXPECT_GE(stars, std::max(1, f.flow().progress->TargetsReachedAt(20000))) << "the 20000 counts toward the stars";
    ASSERT_EQ(f.flow().bonuses.size(), 1u);
    EXPECT_EQ(f.flow().bonuses[0].score, 20000);
    f.StepSeconds(2);
    EXPECT_EQ(f.flow().bonuses.size(), 1u) << "the defeat step runs once";
    EXPECT_EQ(CurrentBoss(), nullptr) << "the boss is gone";
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossControllerTest,
                         ::testing::Values(Case{"BossManager", 10, Hit::Shot, 2}, Case{"BossManagerDacBiet", 11, Hit::Thunder, 2},
                                           Case{"BossManager2", 6, Hit::Black, 0}, Case{"BossManager3", 12, Hit::Ice, 0},
                                           Case{"BossManager4", 13, Hit::Ghost, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The special boss takes no harm from ordinary balls, and no controller from chain balls that
// merely brush past it.
TEST(BossController, OnlyTheRightBallsHurt) {
    {
        BossFixture f(11);
        f.Step();
        const int lives = f.boss().lives;
        f.boss().OnTriggerEnter(BossFixture::Volume(f.MakeBall(Sphere::Type::Sphere1, Sphere::Status::Flying)));
        f.boss().OnTriggerEnter(BossFixture::Volume(f.MakeBall(Sphere::Type::Thunder, Sphere::Status::Moving)));
        EXPECT_EQ(f.boss().lives, lives);
    }
    BossFixture f(10);
    f.Step();
    const int lives = f.boss().lives;
    f.boss().OnTriggerEnter(BossFixture::Volume(f.MakeBall(Sphere::Type::Sphere1, Sphere::Status::Moving)));
    EXPECT_EQ(f.boss().lives, lives);
}

TEST(HealthBossManager, LifeUpdateShowsThePictureOfItsTable) {
    const std::pair<int, int> table[] = {{0, 0}, {1, 1}, {4, 4}, {5, -1}, {6, 3}, {7, 3}, {8, 4}, {9, 4}, {10, -1}, {11, 5}, {40, 5}};
    for (auto [n, picture] : table) EXPECT_EQ(HealthBossManager::PictureFor(n), picture) << n;
    HealthBossManager m;
    m.LifeUpdate(8);
    m.LifeUpdate(5);
    EXPECT_EQ(m.shown, 4) << "5 leaves the picture unchanged";
}
