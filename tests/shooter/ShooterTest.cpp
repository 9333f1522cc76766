/*
 * Drives the cannon with pointer presses and frame steps, then reads back its two ball slots, its
 * replace and swap flags and the flow's last shot time. Slot 0 holds the ball to fire and slot 1
 * the one that follows it. Each scenario builds its own PlayFixture and waits for the balls first,
 * because a press on an unloaded cannon would prove nothing. A press takes effect when a frame
 * runs, so the order is press, step, release.
 */
#include "shooter/PlayFixture.h"

#include "game/shooter/QuillonUtils.h"

using Kind = SphereKinds::Type;

namespace {

/// Presses and holds the pointer at `at` for one frame; true when the cannon fired.
bool HoldFires(PlayFixture& f, engine::Vector3 at) {
    float before = f.flow().lastShootTime;
    f.Press(at);
    f.Step();
    f.Release(at);
    // The extra frame lets the release be seen, so two frames of game time have passed when this
    // returns.
    f.Step();
    return f.flow().lastShootTime != before;
}

// This point fires when nothing is in the way, so a refusal at the same point comes from the
// closed gate.
const engine::Vector3 kAim{0, 3, 0};

}  // namespace

// The "open" row is the control: it takes the same steps with no gate closed and must fire.
TEST(BallShooter, GatesStopFiring) {
    struct Gate {
        const char* name;
        std::function<void(PlayFixture&)> close;
        engine::Vector3 at = kAim;
    };
    const Gate gates[] = {
        {"open", [](PlayFixture&) {}},
        {"not Normal", [](PlayFixture&) { GameState::BeginJoining(); }},
        {"canShoot", [](PlayFixture& f) { f.shooter().canShoot = false; }},
        {"dialog", [](PlayFixture&) { DialogController::instance->ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT); }},
        {"completed", [](PlayFixture& f) { f.flow().status = MainController::Status::Completed; }},
        {"dropping bombs", [](PlayFixture&) { PlayUtils::instance->numDroppingBomb = 1; }},
        {"over the pause button", [](PlayFixture&) {}, engine::Vector3{-3.0f, 5.78f, 0}},
        {"on the cannon", [](PlayFixture&) {}, engine::Vector3{}},
    };
    for (const Gate& g : gates) {
        PlayFixture f;
        f.WaitForBalls();
        g.close(f);
        engine::Vector3 at = g.at;
        // The cannon's place is known once a fixture exists, so the row is found by its name and
        // given its point here. Renaming the row would press at the origin instead.
        if (std::string(g.name) == "on the cannon") at = f.shooter().BasePosition();
        EXPECT_EQ(HoldFires(f, at), std::string(g.name) == "open") << g.name;
    }
}

TEST(BallShooter, HoldingFiresAgainOnceTheReplaceEndsAndReleasingStops) {
    PlayFixture f;
    f.WaitForBalls();
    f.Press(kAim);
    f.Step();
    float first = f.flow().lastShootTime;
    ASSERT_GT(first, 0);
    EXPECT_TRUE(f.shooter().isReplacing);
    EXPECT_FALSE(f.shooter().slots[0].sphere);
    ASSERT_TRUE(f.shooter().flyingBall);
    f.shooter().flyingBall->MyDestroy();  // as if the ball had landed at once
    // With the ball gone and the flying state ended by hand, the replace is what still delays the
    // next shot.
    GameState::EndFlying();
    // This stops two frames short of the replace time, at 60 frames a second. The four steps below
    // carry past its end, so the held pointer must fire within that window.
    f.StepSeconds(BallShooter::REPLACE_TIME - 2.0f / 60);
    EXPECT_EQ(f.flow().lastShootTime, first);  // the next ball is still on its way
    f.Step(4);
    EXPECT_GT(f.flow().lastShootTime, first);
    f.Release(kAim);
    f.Step();
    // The state is set afresh after the second shot, so that the quiet second below comes from the
    // released pointer and not from a ball in flight.
    GameState::Init();
    float last = f.flow().lastShootTime;
    f.StepSeconds(1);
    EXPECT_EQ(f.flow().lastShootTime, last);
}

TEST(BallShooter, ReplaceMovesTheNextBallForwardAndARequestMidReplaceLandsOnIt) {
    PlayFixture f;
    f.WaitForBalls();
    // The Ref turns false once its ball is destroyed, which is how the check below tells a new
    // bomb from a converted ball.
    engine::Ref<Sphere> next = f.shooter().slots[1].sphere;
    ASSERT_TRUE(HoldFires(f, kAim));
    f.shooter().CreateBomb();  // mid-replace: held
    // The request waits in applyUpdate until the replace is over and is cleared once it has run.
    EXPECT_TRUE(f.shooter().applyUpdate != nullptr);
    f.StepSeconds(BallShooter::REPLACE_TIME + 2.0f / 60);
    EXPECT_FALSE(f.shooter().isReplacing);
    ASSERT_TRUE(f.shooter().slots[0].sphere && f.shooter().slots[1].sphere);
    EXPECT_EQ(f.shooter().slots[0].sphere->type, Kind::Bomb);
    EXPECT_FALSE(next);  // the ball that moved into slot 0 became the bomb
    EXPECT_TRUE(f.shooter().applyUpdate == nullptr);
    EXPECT_NEAR((f.shooter().slots[0].sphere->position() - f.shooter().slots[0].transform->transform().position()).Magnitude(), 0, 1e-4f);

    // A bomb asked for while the current ball is already one leaves both balls alone.
    engine::Ref<Sphere> bomb = f.shooter().slots[0].sphere, other = f.shooter().slots[1].sphere;
    f.shooter().CreateBomb();
    // Two frames give a waiting request time to run, so unchanged slots mean it had no effect.
    f.Step(2);
    EXPECT_EQ(f.shooter().slots[0].sphere, bomb);
    EXPECT_EQ(f.shooter().slots[1].sphere, other);
}

TEST(BallShooter, TouchingTheCannonSwapsForTwoTenthsAndHoldsRequests) {
    PlayFixture f;
    f.WaitForBalls();
    engine::Ref<Sphere> a = f.shooter().slots[0].sphere, b = f.shooter().slots[1].sphere;
    EXPECT_FALSE(HoldFires(f, f.shooter().BasePosition()));
    // The slots trade balls at the touch itself, while isExchanging stays set for as long as the
    // balls are moving.
    EXPECT_EQ(f.shooter().slots[0].sphere, b);
    EXPECT_EQ(f.shooter().slots[1].sphere, a);
    EXPECT_TRUE(f.shooter().isExchanging);
    f.shooter().CreateMultiColors();
    // At most five frames of the swap have run by now, two in HoldFires and three here.
    f.Step(3);
    EXPECT_EQ(f.shooter().slots[0].sphere, b);  // held until the swap ends
    f.StepSeconds(BallShooter::REPLACE_TIME);
    EXPECT_FALSE(f.shooter().isExchanging);
    EXPECT_EQ(f.shooter().slots[0].sphere->type, Kind::MultiColor);
    // This request changes both slots, unlike the arrow request further down, which leaves slot 1
    // alone.
    EXPECT_EQ(f.shooter().slots[1].sphere->type, Kind::MultiColor);
}

TEST(BallShooter, ATouchOnADialogOverTheCannonDoesNotSwap) {
    // The pass without a dialog is the control: the same touch must swap there.
    for (bool dialog : {false, true}) {
        PlayFixture f;
        f.WaitForBalls();
        if (dialog) DialogController::instance->ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
        f.Step(30);
        engine::Ref<Sphere> current = f.shooter().slots[0].sphere;
        EXPECT_FALSE(HoldFires(f, f.shooter().BasePosition()));
        EXPECT_EQ(f.shooter().slots[0].sphere != current, !dialog) << dialog;
        // The pressed flag must be clear after the release in both passes, or a later touch would
        // start from a stale state.
        EXPECT_FALSE(f.shooter().isCannonPointerDown);
    }
}

TEST(BallShooter, ABallFiredMidSwapFliesFromTheCannonAtOnce) {
    PlayFixture f;
    f.WaitForBalls();
    EXPECT_FALSE(HoldFires(f, f.shooter().BasePosition()));
    ASSERT_TRUE(f.shooter().isExchanging);
    // The slots have already traded, so slot 0 holds a ball that is still on its way there.
    engine::Ref<Sphere> fired = f.shooter().slots[0].sphere, next = f.shooter().slots[1].sphere;
    engine::Vector3 from = fired->position();
    // HoldFires would not do here: its second frame would move the ball before its starting point
    // is read.
    f.Press(kAim);
    f.Step();
    f.Release(kAim);
    ASSERT_EQ(fired->status, Sphere::Status::Flying);
    engine::Vector3 start = fired->position(), dir = fired->flyingDirection;
    EXPECT_LT((start - from).Magnitude(), 0.3f);  // no jump away from the cannon
    const int frames = 8;
    f.Step(frames);
    ASSERT_TRUE(fired);
    // Eight frames are 8/60 of a second of flight, so any leftover pull from the swap would show
    // as a distance from this point.
    engine::Vector3 expected = start + dir * (Sphere::FLYING_SPEED * frames / 60.0f);
    EXPECT_NEAR((fired->position() - expected).Magnitude(), 0, 1e-3f);
    // The next ball goes on to slot 0 and ends there.
    f.StepSeconds(BallShooter::REPLACE_TIME);
    ASSERT_EQ(f.shooter().slots[0].sphere, next);
    EXPECT_NEAR((next->position() - f.shooter().slots[0].transform->transform().position()).Magnitude(), 0, 1e-4f);
}

TEST(BallShooter, ARequestEndsTheFlightOfABallStillInTheAir) {
    PlayFixture f;
    f.WaitForBalls();
    // The flying state is set by hand with no shot fired, so no landing can end it and the request
    // has to.
    GameState::BeginFlying();
    f.shooter().CreateArrow();
    f.Step(2);
    EXPECT_TRUE(GameState::IsNormal());
    EXPECT_EQ(f.shooter().slots[0].sphere->type, Kind::Arrow);
    EXPECT_NE(f.shooter().slots[1].sphere->type, Kind::Arrow);
}

TEST(BallShooter, UpdateBallsKeepsSpecialBallsAndReplacesVanishedColours) {
    struct Case {
        Kind waiting;
        bool kept;
    };
    const Case cases[] = {{Kind::MultiColor, true}, {Kind::Bomb, true}, {Kind::Color, true}, {Kind::Laser, false},
                          {Kind::Fire, false},      {Kind::Sphere6, false}};
    for (const Case& c : cases) {
        PlayFixture f;
        f.WaitForBalls();
        f.shooter().SpawnBalls(c.waiting);
        engine::Ref<Sphere> before = f.shooter().slots[0].sphere;
        // Sphere2 is now the one colour on the board, so a waiting Sphere6 has vanished and its
        // replacement can be checked exactly.
        SphereController::currentTypes = {{Kind::Sphere2, 3}};
        f.shooter().UpdateBalls();
        ASSERT_TRUE(f.shooter().slots[0].sphere && f.shooter().slots[1].sphere);
        // The Refs are compared, not the types, so a new ball of the same kind would still count
        // as replaced.
        EXPECT_EQ(f.shooter().slots[0].sphere == before, c.kept) << static_cast<int>(c.waiting);
        if (!c.kept) {
            EXPECT_EQ(f.shooter().slots[0].sphere->type, Kind::Sphere2);
        }
    }
}

TEST(BallShooter, UpDownAimingSlidesUnderTheTouchAndFiresStraightUp) {
    for (auto type : {ShooterKinds::Type::Up, ShooterKinds::Type::Down}) {
        PlayFixture f;
        f.WaitForBalls();
        f.shooter().type = type;
        engine::Vector3 base = f.shooter().BasePosition();
        engine::Ref<Sphere> ball = f.shooter().slots[0].sphere;
        // The touch is off to the side at x 1.5. The cannon must slide to that x, keep its own y
        // and shoot straight up, for Down as well as Up.
        ASSERT_TRUE(HoldFires(f, {1.5f, base.y + 0.9f, 0}));
        EXPECT_NEAR(f.shooter().BasePosition().x, 1.5f, 1e-4f);
        EXPECT_NEAR(f.shooter().BasePosition().y, base.y, 1e-4f);
        ASSERT_TRUE(ball);
        EXPECT_EQ(ball->flyingDirection, engine::Vector3(0, 1, 0));
        EXPECT_EQ(f.shooter().currentDirection, engine::Vector3(0, 1, 0));
    }
}

TEST(BallShooter, RotateAimsAtTheTouchAndTocBanScalesTheShot) {
    PlayFixture f;
    f.WaitForBalls();
    f.shooter().tocBan = 0.3f;
    engine::Vector3 base = f.shooter().BasePosition();
    engine::Ref<Sphere> ball = f.shooter().slots[0].sphere;
    // An offset of (2, 2) aims along (0.707, 0.707). With tocBan at 0.3 the ball flies along about
    // (0.212, 0.212), while currentDirection keeps its full length.
    engine::Vector3 at = base + engine::Vector3{2, 2, 0};
    ASSERT_TRUE(HoldFires(f, at));
    engine::Vector3 dir = engine::Vector3{1, 1, 0}.Normalized();
    EXPECT_NEAR((f.shooter().currentDirection - dir).Magnitude(), 0, 1e-3f);
    EXPECT_NEAR((ball->flyingDirection - dir * 0.3f).Magnitude(), 0, 1e-3f);
}
