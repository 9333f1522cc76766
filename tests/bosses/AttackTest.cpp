#include <gtest/gtest.h>

#include "BossFixture.h"
#include "game/bosses/BossProjectiles.h"
#include "game/bosses/Cannon.h"
#include "game/bosses/BossShooters.h"
#include "game/bosses/Turret.h"
#include "game/shooter/UIEvent.h"

namespace {
// Level 18 (a hazard level where nothing is fired at the cannon) with the opening hold over.
struct CannonFixture : BossFixture {
    CannonFixture() : BossFixture(18) {
        Step();
        normal = shooter().tocBan;
        StepSeconds(Cannon::START_HOLD + 0.05f);
    }
    void Hit(const char* tag) {
        engine::GameObject& o = world.scene.CreateObject("Projectile");
        o.SetTag(tag);
        auto& v = o.AddComponent<engine::SphereCollider>();
        Cannon::instance->OnTriggerEnter(v);
        world.scene.Destroy(o);
    }
    float normal = 1;
};
}  // namespace

TEST(Cannon, HoldsFireForTheFirstSeconds) {
    BossFixture f(10);
    f.Step();
    EXPECT_FALSE(f.shooter().canShoot);
    f.StepSeconds(Cannon::START_HOLD + 0.05f);
    EXPECT_TRUE(f.shooter().canShoot);
}

// A freezing hit holds fire for a second and slows shots to 0.3 for 2.5 seconds; a second hit
// half a second later does not lengthen the first one's hold.
TEST(Cannon, FreezeSlowsAndHoldsFireOnItsOwnTimers) {
    CannonFixture f;
    f.Hit("Ball");
    EXPECT_FALSE(f.shooter().canShoot);
    EXPECT_FLOAT_EQ(f.shooter().tocBan, Cannon::FROZEN_SPEED);
    f.StepSeconds(0.5f);
    f.Hit("Ball1");
    f.StepSeconds(0.55f);  // 1.05 s after the first hit
    EXPECT_TRUE(f.shooter().canShoot);
    EXPECT_FLOAT_EQ(f.shooter().tocBan, Cannon::FROZEN_SPEED);
    f.StepSeconds(1.5f);  // 2.55 s
    EXPECT_FLOAT_EQ(f.shooter().tocBan, f.normal);
}

TEST(Cannon, LaserBlocksFireForFourSecondsWithoutSlowing) {
    CannonFixture f;
    f.Hit("BallLaser");
    EXPECT_FALSE(f.shooter().canShoot);
    EXPECT_FLOAT_EQ(f.shooter().tocBan, f.normal);
    f.StepSeconds(3.9f);
    EXPECT_FALSE(f.shooter().canShoot);
    f.StepSeconds(0.2f);
    EXPECT_TRUE(f.shooter().canShoot);
    f.Hit("Untagged");
    EXPECT_TRUE(f.shooter().canShoot) << "other tags do nothing";
}

// A real projectile flies to the cannon, freezes it and leaves a crying face behind.
TEST(Cannon, AProjectileReachesTheCannonAndFreezesIt) {
    CannonFixture f;
    const engine::Vector3 cannon = UIEvent::instance->transform().position();
    f.MakeThing("IceShard", cannon + engine::Vector3{0.4f, 3, 0});
    for (int i = 0; i < 120 && f.shooter().tocBan != Cannon::FROZEN_SPEED; ++i) f.Step();
    EXPECT_FLOAT_EQ(f.shooter().tocBan, Cannon::FROZEN_SPEED);
    f.Step(2);
    EXPECT_FALSE(f.world.scene.Find("IceShard"));
    EXPECT_TRUE(f.world.scene.Find("CryEmo"));
}

TEST(Cannon, SideOfTheShotFollowsTheCannonX) {
    // Level with the cannon: exactly level fires to the right ("shootp").
    BossFixture f(10);
    f.Step();
    engine::GameObject& o = f.world.scene.CreateObject("Shooter");
    o.transform().SetPosition(UIEvent::instance->transform().position() + engine::Vector3{0, 4, 0});
    auto& skel = o.AddComponent<engine::SkeletonAnimation>();
    skel.RegisterAnimation("shoott", 0.5f);
    skel.RegisterAnimation("shootp", 0.5f);
    skel.RegisterAnimation("idle", 1);
    o.AddComponent<Ban1>().distance = 5;
    f.Step();
    EXPECT_EQ(skel.CurrentName(1), "shootp");
}

TEST(BombTime, DrawnSixEndsTheLevelFifteenSecondsLater) {
    BossFixture f(21);
    f.Step();
    BombTime* bomb = f.world.scene.FindObjectOfType<BombTime>();
    ASSERT_NE(bomb, nullptr);
    bomb->Arm(6);
    const float t0 = engine::Time::now();
    while (f.flow().status != MainController::Status::Completed && engine::Time::now() - t0 < 20) f.Step();
    EXPECT_NEAR(engine::Time::now() - t0, 15, 2.0f / 60);
    EXPECT_FALSE(f.flow().isWin);
}

// The turret fires when an ordinary chain ball passes its sensor, not for a pusher, a hidden or
// a black ball.
TEST(Turret, FiresForOrdinaryChainBallsOnly) {
    BossFixture f(16);
    f.Step();
    VaChamBong* sensor = f.world.scene.FindObjectOfType<VaChamBong>();
    ASSERT_NE(sensor, nullptr);
    QuaySung* gun = QuaySung::instance;
    for (auto t : {Sphere::Type::Pusher, Sphere::Type::Hidden, Sphere::Type::Black})
        sensor->OnTriggerEnter(BossFixture::Volume(f.MakeBall(t, Sphere::Status::Moving)));
    sensor->OnTriggerEnter(BossFixture::Volume(f.MakeBall(Sphere::Type::Sphere1, Sphere::Status::Flying)));
    EXPECT_EQ(gun->shots, 0);
    sensor->OnTriggerEnter(BossFixture::Volume(f.MakeBall(Sphere::Type::Sphere1, Sphere::Status::Moving)));
    EXPECT_EQ(gun->shots, 1);
    f.StepSeconds(2);
    EXPECT_FALSE(f.world.scene.Find("TurretBullet")) << "the bullet is gone once it arrives";
}

TEST(ChainTarget, FollowsTheRainBombRule) {
    EXPECT_EQ(ChooseChainTarget(0), -1);
    EXPECT_EQ(ChooseChainTarget(1), 0);
    EXPECT_EQ(ChooseChainTarget(2), 0);
    for (int i = 0; i < 50; ++i) {
        int k = ChooseChainTarget(5);
        EXPECT_TRUE(k >= 0 && k < 4) << "never the last";
        k = ChooseChainTarget(12);
        EXPECT_TRUE(k >= 0 && k < 11);
    }
}
