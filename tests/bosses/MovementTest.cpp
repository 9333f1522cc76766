#include <gtest/gtest.h>

#include "BossFixture.h"
#include "game/bosses/BossCommon.h"
#include "game/bosses/BossHazardViews.h"
#include "game/bosses/HangMarbo.h"
#include "game/bosses/TransformingBoss.h"
#include "game/bosses/WalkingBoss.h"

using engine::Vector3;

TEST(BossMovement, PatrolRules) {
    const Vector3 A{0, 0, 0}, B{1, 0, 0}, C{0, 1, 0}, elsewhere{5, 5, 0};
    using BossCommon::NextPoint;
    using BossCommon::NextPoint2;
    EXPECT_EQ(NextPoint(A, A, B, &C, elsewhere), B);
    EXPECT_EQ(NextPoint(B, A, B, &C, elsewhere), C);
    EXPECT_EQ(NextPoint(C, A, B, &C, elsewhere), A);
    EXPECT_EQ(NextPoint(B, A, B, nullptr, elsewhere), A) << "without C, A and B alternate";
    EXPECT_EQ(NextPoint(elsewhere, A, B, &C, C), C) << "a boss at no point keeps its aim";
    EXPECT_EQ(NextPoint2(B, A, B, elsewhere), A);
    EXPECT_EQ(NextPoint2(A, A, B, elsewhere), B);
}

// Level 6's imp (luotban 2, timeBan 2.5): a shot every 3 seconds, then it vanishes with its bar,
// jumps from A to B timeBan later and shows its bar again 2 seconds after reappearing.
TEST(BossMovement, TransformingBossShootsThenRelocatesOnItsTimings) {
    BossFixture f(6);
    f.Step();
    auto* boss = f.boss().gameObject().GetComponent<BossBienHinh1>();
    ASSERT_NE(boss, nullptr);
    const Vector3 A = boss->A, B = boss->B;
    engine::GameObject* panel = HealthPanelOf(boss->gameObject());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(boss->transform().position(), A);
    f.StepSeconds(2.55f);
    EXPECT_EQ(boss->contTime, 1);
    f.StepSeconds(3.0f);  // 5.55 s
    EXPECT_EQ(boss->contTime, 2);
    f.StepSeconds(0.55f);  // 6.1 s: vanished, the bar hidden, still at A
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(boss->skeletonAnimation->CurrentName(1), "bienmat");
    EXPECT_EQ(boss->transform().position(), A);
    f.StepSeconds(2.5f);  // 8.6 s
    EXPECT_EQ(boss->transform().position(), B);
    EXPECT_FALSE(panel->activeSelf());
    f.StepSeconds(2.0f);  // 10.6 s
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(boss->relocations, 1);
    EXPECT_EQ(boss->contTime, 0);
}

// With no shots per stay a transforming boss keeps relocating, and the frame still ends.
TEST(BossMovement, TransformingBossWithoutShotsRelocatesContinuously) {
    HeadlessWorld w;
    engine::GameObject& o = w.scene.CreateObject("Boss");
    auto& b = o.AddComponent<BossBienHinhSkull>();
    b.A = {-1, 0, 0};
    b.B = {1, 0, 0};
    b.startPos = b.A;
    b.luotban = 0;
    b.timeBan = 0.5f;
    w.StepSeconds(3.1f);  // each relocation: 0.5 s away, 1 s shown
    EXPECT_EQ(b.relocations, 2);
    EXPECT_EQ(b.transform().position(), b.A) << "A, B, A";
}

// Level 10's slime walks A → B → C at its speed and shoots at each arrival after 0.6 s.
TEST(BossMovement, WalkingBossShootsOnArrivalThenWalksOn) {
    BossFixture f(10);
    f.Step();
    auto* m = f.boss().gameObject().GetComponent<Move>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->arrivals, 1) << "it starts on its first point";
    EXPECT_EQ(m->speed, 0) << "and stands while it shoots";
    f.StepSeconds(0.65f);
    EXPECT_TRUE(f.world.scene.Find("IceShard")) << "its shot";
    f.StepSeconds(1.0f);
    EXPECT_GT(m->speed, 0);
    const float walk = engine::Vector3::Distance(m->A, m->B) / m->speed;
    f.StepSeconds(walk - 0.1f);
    EXPECT_EQ(m->arrivals, 1);
    f.StepSeconds(0.2f);
    EXPECT_EQ(m->arrivals, 2);
    EXPECT_EQ(m->transform().position(), m->B);
    EXPECT_EQ(m->currentPos, m->B);
}

TEST(BossMovement, PatrolNeverOvershootsAndTurnsAtEachPoint) {
    HeadlessWorld w;
    engine::GameObject& o = w.scene.CreateObject("Boss");
    auto& p = o.AddComponent<MoveLaser>();
    p.A = {0, 0, 0};
    p.B = {1, 0, 0};
    p.startPoint = p.A;
    p.speed = 1;
    w.StepSeconds(1.0f);
    EXPECT_EQ(o.transform().position(), p.B);
    w.StepSeconds(0.5f);
    EXPECT_NEAR(o.transform().position().x, 0.5f, 0.02f) << "back toward A";
}

TEST(HangMarbo, PictureByDistanceToTheHole) {
    const std::pair<float, int> table[] = {{12, 0}, {10, 0}, {9.99f, 1}, {9.5f, 2}, {8.5f, 3}, {8, 5}, {7.9f, 5},
                                           {5.2f, 10}, {1.2f, 18}, {1, 20}, {0, 20}};
    for (auto [d, k] : table) EXPECT_EQ(hangMarbo::SpriteFor(d), k) << d;
}
