#include <gtest/gtest.h>

#include "BossFixture.h"
#include "game/bosses/BossProjectiles.h"
#include "game/bosses/Obstacles.h"
#include "game/bosses/Timers.h"
#include "engine/ui/Text.h"

TEST(TimerCountdown, EndsTheLevelAsLostWhenTimeRunsOut) {
    BossFixture f(18);
    f.Step();
    TimerCountdown& t = *TimerCountdown::instance;
    EXPECT_EQ(t.timerCountdown->text, "Timer:  75");
    t.timed = 12;
    f.StepSeconds(1.02f);
    EXPECT_FALSE(t.hurryUp->activeSelf());
    f.StepSeconds(1.0f);
    EXPECT_EQ(t.timed, 10);
    EXPECT_EQ(t.timerCountdown->text, "Timer:  10");
    EXPECT_TRUE(t.hurryUp->activeSelf()) << "only in the second with 10 left";
    f.StepSeconds(1.0f);
    EXPECT_FALSE(t.hurryUp->activeSelf());
    EXPECT_EQ(f.flow().status, MainController::Status::Playing);
    f.StepSeconds(9.0f);
    EXPECT_EQ(f.flow().status, MainController::Status::Completed);
    EXPECT_FALSE(f.flow().isWin);
    EXPECT_TRUE(t.ended);
}

// Set to win, the countdown counts as one more cleared path: a one-path level is won.
TEST(TimerCountdown, SetToWinCountsAsAClearedPath) {
    BossFixture f(18);
    TimerCountdown& t = *TimerCountdown::instance;
    t._winOrLose = true;
    t.timed = 0;
    f.Step(2);
    EXPECT_EQ(f.flow().numCompletePaths, 1);
    f.StepSeconds(0.2f);
    EXPECT_TRUE(f.flow().isWin);
    EXPECT_EQ(f.flow().status, MainController::Status::Completed);
}

// A shot that takes a timer pickup adds 1 to 4 seconds and shows how many.
TEST(TimerCountdown, APickupAddsItsSeconds) {
    BossFixture f(18);
    f.Step();
    const int before = TimerCountdown::instance->timed;
    engine::GameObject& pickup = f.MakeThing("TimerPickup");
    Sphere& shot = f.MakeBall(Sphere::Type::Sphere1, Sphere::Status::Flying);
    shot.OnTriggerEnter(BossFixture::Volume(pickup));
    const int added = TimerCountdown::instance->timed - before;
    EXPECT_GE(added, 1);
    EXPECT_LE(added, 4);
    EXPECT_TRUE(f.world.scene.Find("TimeBonus" + std::to_string(added)));
    EXPECT_NE(shot.status, Sphere::Status::Flying) << "the shot bursts on it";
}

// Level 21's ice bomb shows after 4 s and goes off 18 s later; its bar empties on the way. A ball
// on its fire puts the blast out, though the fuse still burns down.
TEST(UltimateIceBoom, FuseBurnsDownAndTheFirePutsTheBlastOut) {
    for (bool putOut : {false, true}) {
        BossFixture f(21);
        f.Step();
        f.world.scene.Destroy(f.world.scene.FindObjectOfType<BombTime>()->gameObject());  // it would end the level first
        for (auto& c : f.flow().sphereControllers) c->defaultSpeed = 0.3f;  // so would the chain, unshot, at its speed
        UltimateIceBoom& bomb = *UltimateIceBoom::instance;
        EXPECT_FALSE(bomb.boss->activeSelf());
        f.StepSeconds(4.1f);
        ASSERT_TRUE(bomb.boss->activeSelf());
        f.StepSeconds(9);
        EXPECT_NEAR(TimerNo::hearth / 18.0f, 0.5f, 0.02f);
        EXPECT_NEAR(TimerNo::timeBar->fillAmount, 0.5f, 0.02f);
        if (putOut) f.MakeBall(Sphere::Type::Sphere1, Sphere::Status::Flying).OnTriggerEnter(BossFixture::Volume(*bomb.boss));
        f.StepSeconds(8.8f);
        EXPECT_TRUE(bomb.flag);
        f.StepSeconds(0.4f);
        EXPECT_FALSE(bomb.flag) << "gone off";
        EXPECT_EQ(bomb.blasted, !putOut);
        EXPECT_EQ(f.world.scene.Find("IceWave") != nullptr && f.world.scene.Find("IceWave")->activeInHierarchy(), !putOut);
    }
}

// What a shot does at an obstacle: a rock stops it and breaks, a wall stops it and stays, a
// hidden blinking wall lets it pass.
TEST(Obstacles, StopOrPassAShot) {
    BossFixture f(17);
    f.Step();
    struct Row {
        const char* thing;
        bool stays;
    };
    for (Row r : {Row{"Rock", false}, Row{"Wall", true}, Row{"Bubble", false}}) {
        engine::GameObject& o = f.MakeThing(r.thing);
        Sphere& shot = f.MakeBall(Sphere::Type::Sphere1, Sphere::Status::Flying);
        shot.OnTriggerEnter(BossFixture::Volume(o));
        EXPECT_NE(shot.status, Sphere::Status::Flying) << r.thing;
        f.Step();
        EXPECT_EQ(f.world.scene.Find(r.thing) != nullptr, r.stays) << r.thing;
        if (r.stays) f.world.scene.Destroy(o);
        f.Step();
    }
    TatHienVatChan* blink = f.world.scene.FindObjectOfType<TatHienVatChan>();
    ASSERT_NE(blink, nullptr);
    EXPECT_FALSE(blink->VatChan->activeSelf()) << "hidden for the first a seconds: shots pass";
    f.StepSeconds(blink->a + 0.1f);
    EXPECT_TRUE(blink->VatChan->activeSelf());
    f.StepSeconds(blink->b);
    EXPECT_FALSE(blink->VatChan->activeSelf());
}

TEST(Obstacles, SpawnersKeepTheirRhythmAndSlidersLeaveTheField) {
    BossFixture f(17);
    f.Step();
    auto& planks = *HienThiConChanMarboDiNgang::instance;
    auto& bubbles = *ConChanHienRa::instance;
    f.StepSeconds(planks.ThoiGianHien + 0.05f);
    EXPECT_EQ(planks.spawned, 1);
    f.StepSeconds(2 * planks.ThoiGianHien);
    EXPECT_EQ(planks.spawned, 2) << "every 2 T from T on";
    EXPECT_GE(bubbles.spawned, 1);
    for (int i = 0; i < 40; ++i) {
        f.StepSeconds(0.5f);
        for (auto* o : f.world.scene.FindObjectsOfType<SlidingObstacle>()) EXPECT_LE(o->transform().position().x, 3.5f + 0.05f);
        if (bubbles.hove) {
            const engine::Vector3 at = bubbles.hove->transform().position();
            bool firstThree = false;
            for (int k = 0; k < 3; ++k) firstThree |= at == bubbles.vitri[k];
            EXPECT_TRUE(firstThree) << "never the fourth spawn point";
        }
    }
}
