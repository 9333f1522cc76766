#include "ChainFixture.h"

#include "game/level/Const.h"

namespace {

void ExpectLinked(const std::vector<Sphere*>& balls) {
    for (size_t i = 1; i < balls.size(); ++i) EXPECT_EQ(balls[i]->leader(), balls[i - 1]) << "link " << i;
}

std::vector<Sphere*> Chain(SphereController& c) {
    std::vector<Sphere*> out;
    for (auto& r : c.spheres) out.push_back(r.get());
    return out;
}

// Where a shot goes: ahead of the touched ball (A) or behind it (B).
struct SideCase {
    Vector3 offset;     // shot position relative to the touched ball
    Vector3 heading;    // flight direction
    bool ahead;
    const char* why;
};

class InsertionSide : public ::testing::TestWithParam<SideCase> {};

TEST_P(InsertionSide, NearerPlaceWinsUnlessClearlyHeadingForTheOther) {
    ChainFixture f(StraightLevel());
    auto seg = f.Segment({Type::Sphere1, Type::Sphere2, Type::Sphere3}, 10, 0);
    Sphere& o = *seg[1];
    const SideCase& c = GetParam();
    Sphere& shot = f.Shot(Type::Sphere4, o.position() + c.offset, c.heading);
    f.Touch(shot, o);
    ASSERT_EQ(shot.status, Status::Joining) << c.why;
    if (c.ahead) {
        EXPECT_EQ(shot.jointLeader.get(), seg[0]) << c.why;
        EXPECT_EQ(shot.jointFollower.get(), &o) << c.why;
        EXPECT_EQ(f.ctl().IndexOf(shot), 1) << c.why;
    } else {
        EXPECT_EQ(shot.jointLeader.get(), &o) << c.why;
        EXPECT_EQ(shot.jointFollower.get(), seg[2]) << c.why;
        EXPECT_EQ(f.ctl().IndexOf(shot), 2) << c.why;
    }
}

// The chain runs toward +x: A is at +0.52 along x, B at -0.52.
INSTANTIATE_TEST_SUITE_P(
    Table, InsertionSide,
    ::testing::Values(
        SideCase{{0.1f, 0.45f, 0}, {0, -1, 0}, true, "nearer A, heading about evenly"},
        SideCase{{0.1f, 0.45f, 0}, {-0.62f, -0.45f, 0}, false, "nearer A within 1.5, heading straight for B"},
        SideCase{{0.45f, 0.3f, 0}, {-0.97f, -0.3f, 0}, true, "clearly nearer A: the heading does not matter"},
        SideCase{{-0.1f, -0.45f, 0}, {0.62f, 0.45f, 0}, true, "nearer B within 1.5, heading straight for A"},
        SideCase{{-0.1f, -0.45f, 0}, {0, 1, 0}, false, "nearer B, heading about evenly"}));

TEST(Joining, IntoAMovingSegmentOpensAGapThenTakesTheRearSpeed) {
    ChainFixture f(StraightLevel());
    auto seg = f.Segment({Type::Sphere1, Type::Sphere2, Type::Sphere3, Type::Sphere4, Type::Pusher}, 12, 1.0f);
    Sphere& shot = f.Shot(Type::Sphere6, seg[2]->position() + Vector3(0.15f, 0.45f, 0), {0, -1, 0});
    f.Touch(shot, *seg[2]);
    ASSERT_EQ(shot.jointFollower.get(), seg[2]);
    EXPECT_FLOAT_EQ(seg[0]->speed, 4.5f);  // pushed by 3.5
    EXPECT_TRUE(seg[0]->pushing);
    EXPECT_TRUE(seg[2]->isHeader());       // the rear part runs on by itself meanwhile
    float gapAtFinish = 0;
    for (int i = 0; i < 120 && shot.status == Status::Joining; ++i) {
        gapAtFinish = f.Along(*seg[2], *seg[1]);
        f.Step();
    }
    ASSERT_EQ(shot.status, Status::Moving);
    // The frame before it linked in, the opened gap had not yet passed 1.014; one push step more did.
    EXPECT_LE(gapAtFinish, 1.014f);
    EXPECT_GT(gapAtFinish, 1.014f - 3.5f / 60.f - 1e-3f);
    auto chain = Chain(f.ctl());
    ASSERT_EQ(chain.size(), 6u);
    EXPECT_EQ(chain[2], &shot);
    ExpectLinked(chain);
    for (Sphere* s : chain) EXPECT_NEAR(s->speed, 1.0f, 1e-4f);
    EXPECT_TRUE(chain.back()->type == Type::Pusher);
    EXPECT_FALSE(seg[0]->pushing);
    EXPECT_TRUE(GameState::IsNormal());
    f.Step(10);
    for (size_t i = 1; i < chain.size(); ++i) EXPECT_NEAR(f.Along(*chain[i], *chain[i - 1]), 0.52f, 2e-3f);
}

TEST(Joining, AheadOfAHeadBecomesTheHeadAfterTheJoinTime) {
    ChainFixture f(StraightLevel());
    auto seg = f.Segment({Type::Sphere1, Type::Sphere2, Type::Pusher}, 12, 1.0f);
    seg[0]->tweeningTo = 0.5f;
    Sphere& shot = f.Shot(Type::Sphere4, seg[0]->position() + Vector3(0.3f, 0.4f, 0), {0, -1, 0});
    f.Touch(shot, *seg[0]);
    ASSERT_FALSE(shot.jointLeader);
    EXPECT_FLOAT_EQ(seg[0]->speed, 1.0f);  // nobody pushed
    f.Step(3);
    EXPECT_EQ(shot.status, Status::Joining);
    f.Step(3);
    ASSERT_EQ(shot.status, Status::Moving);
    EXPECT_TRUE(shot.isHeader());
    EXPECT_EQ(seg[0]->leader(), &shot);
    EXPECT_EQ(shot.direction(), 1);
    EXPECT_EQ(shot.tweeningTo, std::optional<float>(0.5f));
    EXPECT_EQ(f.ctl().IndexOf(shot), 0);
}

TEST(Joining, BehindATailLeavesTheSegmentStanding) {
    ChainFixture f(StraightLevel());
    auto seg = f.Segment({Type::Sphere1, Type::Sphere2, Type::Sphere3}, 12, 1.0f);
    Sphere& shot = f.Shot(Type::Sphere4, seg[2]->position() + Vector3(-0.3f, 0.4f, 0), {0, -1, 0});
    f.Touch(shot, *seg[2]);
    ASSERT_EQ(shot.jointLeader.get(), seg[2]);
    ASSERT_FALSE(shot.jointFollower);
    f.Step(6);
    ASSERT_EQ(shot.status, Status::Moving);
    EXPECT_EQ(shot.leader(), seg[2]);
    EXPECT_NEAR(seg[0]->speed, 0.0f, 1e-4f);
    EXPECT_FALSE(seg[0]->pushing);
}

TEST(Joining, AJoinWithNowhereToGoIsDestroyed) {
    ChainFixture f(StraightLevel());
    float len = GetDistanceToEnd(f.wp(), 0);
    auto seg = f.Segment({Type::Sphere1, Type::Sphere2}, len - 0.3f, 0);
    Sphere& shot = f.Shot(Type::Sphere3, seg[0]->position() + Vector3(0.3f, 0.3f, 0), {0, -1, 0});
    engine::Ref<Sphere> ref(&shot);
    f.Touch(shot, *seg[0]);
    EXPECT_EQ(shot.jointFollower.get(), seg[0]);
    f.Step(2);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(GameState::IsNormal());
    EXPECT_EQ(f.ctl().Count(), 2);
}

TEST(Joining, MatchExplodesAndStopsTheFrontWhenTheGapColoursDiffer) {
    ChainFixture f(StraightLevel());
    auto seg = f.Segment({Type::Sphere1, Type::Sphere1, Type::Sphere2, Type::Sphere2, Type::Sphere3, Type::Pusher}, 12, 0.5f);
    Sphere& shot = f.Shot(Type::Sphere2, seg[3]->position() + Vector3(-0.1f, 0.45f, 0), {0, -1, 0});
    f.Touch(shot, *seg[3]);
    f.StepSeconds(0.5f);
    EXPECT_EQ(f.score->score, 156);
    ASSERT_EQ(f.ctl().Count(), 4);
    EXPECT_FLOAT_EQ(seg[0]->speed, 0.0f);  // red front waits for the rear
    EXPECT_FALSE(GameState::IsReversing());
    EXPECT_EQ(f.shooter->updateBallsCalls, 1);
    EXPECT_EQ(f.flow->explosions, 1);
}

TEST(Joining, EqualColoursAtTheGapRollBackAfterAPauseAndMatchAgain) {
    ChainFixture f(StraightLevel());
    auto seg = f.Segment({Type::Sphere1, Type::Sphere1, Type::Sphere2, Type::Sphere2, Type::Sphere1, Type::Sphere4, Type::Pusher}, 12, 0.5f);
    Sphere& shot = f.Shot(Type::Sphere2, seg[3]->position() + Vector3(-0.1f, 0.45f, 0), {0, -1, 0});
    f.Touch(shot, *seg[3]);
    for (int i = 0; i < 60 && shot.status == Status::Joining; ++i) f.Step();
    ASSERT_EQ(f.score->score, 156);
    EXPECT_TRUE(GameState::IsReversing());
    f.StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(seg[1]->speed, 0.0f);  // stopped first: it was an explosion
    f.StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(seg[1]->speed, Sphere::REVERSE_SPEED);
    EXPECT_EQ(seg[0]->direction(), -1);
    f.StepSeconds(1.0f);
    // The rolled-back reds met the red behind the gap: three reds, a second explosion, and with
    // it the two-explosion combo bonus.
    EXPECT_EQ(f.score->score, 2 * 156 + 1000);
    EXPECT_FALSE(GameState::IsReversing());
    ASSERT_EQ(f.ctl().Count(), 2);
    EXPECT_EQ(f.ctl().At(0)->type, Type::Sphere4);
}

// A rolled-back segment that meets the one behind it ends the roll-back and tests for a match at
// the meeting ball one frame later; segments meeting the same way join without a test.
TEST(Joining, SegmentsMeetingHeadOnEndTheRollBackAndMatchNextFrame) {
    for (bool headOn : {true, false}) {
        ChainFixture f(StraightLevel());
        auto front = f.Segment({Type::Sphere1, Type::Sphere2}, 12, 0);
        // The rear head touches the front tail: a contact begins within 0.525 of a ball's centre.
        auto rear = f.Segment({Type::Sphere2, Type::Sphere2, Type::Sphere3, Type::Pusher}, 12 - 2 * 0.52f + 0.01f, 0.5f);
        if (headOn) {
            GameState::BeginReversing();
            for (Sphere* s : front) s->SetDirection(-1);
            front[0]->SetSpeedAtOnce(Sphere::REVERSE_SPEED);
        }
        f.Touch(*rear[0], *front[1]);
        ASSERT_EQ(rear[0]->leader(), front[1]);
        EXPECT_EQ(front[0]->direction(), 1);
        EXPECT_FLOAT_EQ(front[0]->speed, 0.5f);
        EXPECT_EQ(f.score->score, 0);
        f.Step();
        EXPECT_FALSE(GameState::IsReversing());
        EXPECT_EQ(f.score->score, headOn ? 156 : 0);
    }
}

// A roll back to a gap ends with the meeting of its two sides, and also when one of them goes or
// turns: the rolling part is destroyed (a match, an ultimate), the part behind is destroyed (the
// rolling part turns forward again), a ball joining ahead of the rolling head keeps it rolling
// back until it meets, a backward push runs the part behind backward too. Each time the state ends
// with the roll back, not by the safety net that lets go a state nothing holds.
TEST(Joining, ARollBackEndsWithItsPartsWhateverEndsIt) {
    enum class End { PartGone, PartBehindGone, BallJoinsAhead, BackwardPush };
    for (End e : {End::PartGone, End::PartBehindGone, End::BallJoinsAhead, End::BackwardPush}) {
        SCOPED_TRACE(static_cast<int>(e));
        ChainFixture f(StraightLevel());
        auto front = f.Segment({Type::Sphere2, Type::Sphere1}, 12, 0);
        auto rear = f.Segment({Type::Sphere1, Type::Sphere3}, 12 - 0.52f - 2.5f, 0.5f);
        GameState::BeginReversing();
        f.ctl().DoReverse(*front[1]);
        f.Step();
        switch (e) {
            case End::PartGone:
                for (Sphere* s : front) s->MyDestroy();
                EXPECT_FALSE(GameState::IsReversing());
                break;
            case End::PartBehindGone:
                for (Sphere* s : rear) s->MyDestroy();
                EXPECT_FALSE(GameState::IsReversing());
                EXPECT_EQ(front[0]->direction(), 1);
                EXPECT_FLOAT_EQ(front[0]->speed, 0.5f);
                break;
            case End::BallJoinsAhead: {
                Sphere& shot = f.Shot(Type::Sphere4, front[0]->position() + Vector3(0.3f, 0.4f, 0), {0, -1, 0});
                f.Touch(shot, *front[0]);
                ASSERT_FALSE(shot.jointLeader);
                f.Step(6);
                ASSERT_TRUE(shot.isHeader());
                EXPECT_EQ(shot.direction(), -1) << "the part rolls on back to the gap";
                EXPECT_FLOAT_EQ(shot.speed, Sphere::REVERSE_SPEED);
                EXPECT_TRUE(GameState::IsReversing());
                f.StepSeconds(0.6f);
                EXPECT_EQ(rear[0]->GetHead(), &shot) << "the sides met";
                break;
            }
            case End::BackwardPush:
                SphereController::Backward();
                f.StepSeconds(1.15f);
                ASSERT_EQ(rear[0]->GetHead(), front[0]) << "the sides met";
                EXPECT_FALSE(GameState::IsReversing());
                f.StepSeconds(Const::BACKWARD_TIME);
                ASSERT_FALSE(GameState::IsBackwarding());
                EXPECT_EQ(front[0]->direction(), 1) << "the backward push ended for the joined part";
                break;
        }
        f.Step(2);
        EXPECT_FALSE(GameState::IsReversing());
        EXPECT_EQ(SphereController::orphanedPartsTurned, 0);
        EXPECT_EQ(SphereController::orphanedStatesReleased, 0);
    }
}

// A shot joins between a part and the part behind it and pushes the front part's head; before
// the gap is open, a group at that head explodes (another shot completed it). The push goes on
// with the part left behind the group, or the gap never opens and the part behind runs through
// the joining ball.
TEST(Joining, APushGoesOnWhenAGroupAtThePushedHeadExplodes) {
    ChainFixture f(StraightLevel());
    auto front = f.Segment({Type::Sphere1, Type::Sphere1, Type::Sphere1, Type::Sphere2, Type::Sphere3}, 12, 0.5f);
    auto rear = f.Segment({Type::Sphere4, Type::Sphere5}, 12 - 5 * 0.52f, 0.5f);
    Sphere& shot = f.Shot(Type::Sphere6, front[4]->position() + Vector3(-0.26f, 0.45f, 0), {0, -1, 0});
    f.Touch(shot, *front[4]);
    f.Touch(shot, *rear[0]);
    ASSERT_EQ(shot.jointLeader.get(), front[4]);
    ASSERT_EQ(shot.jointFollower.get(), rear[0]);
    ASSERT_TRUE(front[0]->pushing);
    f.ctl().OnListSpheresChanged(*front[1], 3);
    ASSERT_EQ(front[0]->status, Status::Destroyed);
    EXPECT_TRUE(front[3]->pushing) << "the part behind the group drives on with the push";
    for (int i = 0; i < 60 && shot.status == Status::Joining; ++i) f.Step();
    EXPECT_EQ(shot.status, Status::Moving) << "the gap opened";
    EXPECT_EQ(rear[0]->leader(), &shot);
    EXPECT_FALSE(front[3]->pushing);
}

TEST(Joining, OnlyOneRollBackAtATime) {
    ChainFixture f(StraightLevel());
    auto front = f.Segment({Type::Sphere1, Type::Sphere2}, 14, 0.5f);
    auto rear = f.Segment({Type::Sphere2, Type::Sphere3}, 12, 0.5f);
    GameState::BeginReversing();
    f.ctl().ArrangeSpheres(false);
    EXPECT_EQ(front[1]->direction(), 1);
    EXPECT_FLOAT_EQ(front[1]->speed, 0.5f);
    GameState::EndReversing();
    f.ctl().ArrangeSpheres(false);
    EXPECT_EQ(front[0]->direction(), -1);
    EXPECT_FLOAT_EQ(front[0]->speed, Sphere::REVERSE_SPEED);
    EXPECT_TRUE(GameState::IsReversing());
}

TEST(Joining, PusherIsReplacedAndItsBonusTakenOffAtTheMerge) {
    ChainFixture f(StraightLevel());
    auto front = f.Segment({Type::Sphere1, Type::Sphere2, Type::Pusher}, 15, 0);
    auto rear = f.Segment({Type::Sphere3, Type::Sphere4}, 15 - 3 * 0.52f - 0.2f, 1.0f);
    engine::Ref<Sphere> pusher(front[2]);
    bool sawBonus = false;
    for (int i = 0; i < 240 && !rear[0]->leader(); ++i) {
        f.Step();
        sawBonus |= rear[0]->replacingPusher && std::fabs(rear[0]->speed - 4.4f) < 1e-4f;
    }
    EXPECT_EQ(pusher->status, Status::Destroyed);
    EXPECT_TRUE(sawBonus);
    ASSERT_EQ(rear[0]->leader(), front[1]);
    EXPECT_FALSE(rear[0]->replacingPusher);
    EXPECT_NEAR(front[0]->speed, 1.0f, 1e-4f);
    f.Step(2);
    EXPECT_TRUE(GameState::IsNormal());
}

TEST(Joining, HeadsAtTheLevelSpeedRunBackwardForTheEffectsTime) {
    ChainFixture f(StraightLevel());
    auto seg = f.Segment({Type::Sphere1, Type::Sphere2}, 12, 0.5f);
    auto pushed = f.Segment({Type::Sphere3}, 6, 2.0f);
    SphereController::Backward();
    f.StepSeconds(1.0f);
    EXPECT_EQ(seg[0]->direction(), -1);
    EXPECT_EQ(seg[1]->direction(), -1);
    EXPECT_FLOAT_EQ(seg[0]->speed, Sphere::BACKWARD_SPEED);
    EXPECT_EQ(pushed[0]->direction(), 1);  // not at the level speed
    f.StepSeconds(0.4f);
    EXPECT_EQ(seg[0]->direction(), 1);
    EXPECT_FLOAT_EQ(seg[0]->speed, 0.5f);
    EXPECT_TRUE(GameState::IsNormal());
}

// An arrow that takes a ball out of a segment running backward leaves the part behind the gap
// running backward too; when the effect ends that part comes forward at the level speed.
TEST(Joining, TheRearPartOfASegmentRunningBackwardComesForwardAtTheEnd) {
    for (int hit : {0, 2}) {
        ChainFixture f(StraightLevel());
        auto seg = f.Segment({Type::Sphere1, Type::Sphere2, Type::Sphere3, Type::Sphere4, Type::Sphere5, Type::Pusher}, 12, 0.5f);
        SphereController::Backward();
        f.Step(10);
        ASSERT_TRUE(seg[0]->isBackwarding);
        GameState::BeginFlying();
        Sphere& arrow = f.Shot(Type::Arrow, seg[hit]->position() + Vector3(0, 0.45f, 0), {0, -1, 0});
        f.Touch(arrow, *seg[hit]);
        ASSERT_EQ(seg[hit]->status, Status::Destroyed);
        Sphere* rear = seg[hit + 1];
        ASSERT_TRUE(rear->isHeader());
        f.StepSeconds(Const::BACKWARD_TIME);
        ASSERT_FALSE(GameState::IsBackwarding());
        EXPECT_EQ(rear->direction(), 1) << "hit " << hit;
        EXPECT_FLOAT_EQ(rear->speed, 0.5f) << "hit " << hit;
        EXPECT_EQ(seg[4]->direction(), 1) << "hit " << hit;
    }
}

TEST(Joining, TheRearPartOfAMatchInASegmentRunningBackwardComesForwardAtTheEnd) {
    ChainFixture f(StraightLevel());
    auto seg = f.Segment({Type::Sphere2, Type::Sphere1, Type::Sphere1, Type::Sphere1, Type::Sphere3, Type::Sphere4, Type::Pusher},
                         12, 0.5f);
    SphereController::Backward();
    f.Step(10);
    ASSERT_TRUE(seg[0]->isBackwarding);
    f.ctl().OnListSpheresChanged(*seg[2], 3);
    ASSERT_EQ(seg[2]->status, Status::Destroyed);  // exploded: out of the chain, shrinking away
    f.StepSeconds(Const::BACKWARD_TIME);
    ASSERT_FALSE(GameState::IsBackwarding());
    for (int i : {4, 5}) {
        EXPECT_EQ(seg[i]->direction(), 1) << i;
        EXPECT_FLOAT_EQ(seg[i]->speed, 0.5f) << i;
    }
}

TEST(Joining, BackwardEndsAPauseButTheContinuesBackwardDoesNot) {
    ChainFixture f(StraightLevel());
    SphereController::Pause();
    SphereController::BackwardAds();
    EXPECT_TRUE(SphereController::isPausing);
    EXPECT_EQ(f.flow->status, MainController::Status::Playing);
    f.StepSeconds(4.9f);
    EXPECT_TRUE(GameState::IsBackwarding());
    f.StepSeconds(0.2f);
    EXPECT_FALSE(GameState::IsBackwarding());
    EXPECT_FALSE(SphereController::isPausing);
    SphereController::Pause();
    SphereController::Backward();
    EXPECT_FALSE(SphereController::isPausing);
}

}  // namespace
