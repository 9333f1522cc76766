// The pusher-replacement bonus and its play state end with the mode, however the mode ends.
#include <cmath>

#include "ChainFixture.h"

namespace {

// A rear segment that is replacing a pusher, pushed open by a shot joining inside it, catches the
// standing segment ahead: the bonus is handed to the front head as a pending end. The front head
// then leaves the chain before the join ends.
TEST(ReplacingPusher, PendingEndSurvivesTheFrontHeadLeaving) {
    ChainFixture f(StraightLevel());
    const float rearHead = 2 * 0.52f + 0.4f;  // the rear tail near the entry: nothing stops it
    // The rear head comes within a contact's reach of the front tail in the step below.
    auto front = f.Segment({Type::Sphere1, Type::Sphere2, Type::Sphere1}, rearHead + 3 * 0.52f + 0.03f, 0);
    auto rear = f.Segment({Type::Sphere3, Type::Sphere4, Type::Sphere5}, rearHead, 0.5f);
    rear[0]->BeginReplacingPusher(nullptr);
    ASSERT_TRUE(GameState::IsReplacingPusher());
    f.Step();  // the followers take the bonus speed
    Sphere& shot = f.Shot(Type::Sphere6, rear[2]->position() + Vector3(0.15f, 0.45f, 0), {0, -1, 0});
    f.Touch(shot, *rear[2]);
    ASSERT_EQ(shot.jointLeader.get(), rear[1]);
    ASSERT_TRUE(rear[0]->pushing);

    f.Touch(*rear[0], *front[2]);  // the merge
    ASSERT_EQ(rear[0]->leader(), front[2]);
    ASSERT_TRUE(front[0]->pendingEndReplacingPusher);

    front[0]->MyDestroy();  // e.g. an arrow takes the front head
    for (int i = 0; i < 60 && shot.status == Status::Joining; ++i) f.Step();
    ASSERT_EQ(shot.status, Status::Moving);
    f.Step(2);
    EXPECT_FALSE(GameState::IsReplacingPusher());
    EXPECT_NEAR(front[1]->speed, 0.5f, 1e-3f) << "the bonus stays on the chain";
    EXPECT_FALSE(front[1]->pendingEndReplacingPusher);
}

// A shot joining ahead of a head that is replacing a pusher becomes the head of that segment; the
// replacement goes on under it and still ends at the merge.
TEST(ReplacingPusher, AShotJoiningAheadOfTheReplacingHeadTakesTheModeOver) {
    ChainFixture f(StraightLevel());
    // The rear tail stays within two diameters of the entry, so nothing stops the rear segment.
    auto front = f.Segment({Type::Sphere1, Type::Sphere2}, 6, 0);
    auto rear = f.Segment({Type::Sphere3, Type::Sphere4, Type::Sphere5}, 2 * 0.52f + 0.4f, 0.5f);
    rear[0]->BeginReplacingPusher(nullptr);
    Sphere& shot = f.Shot(Type::Sphere6, rear[0]->position() + Vector3(0.3f, 0.4f, 0), {0, -1, 0});
    f.Touch(shot, *rear[0]);
    ASSERT_FALSE(shot.jointLeader);
    for (int i = 0; i < 30 && shot.status == Status::Joining; ++i) f.Step();
    ASSERT_EQ(shot.status, Status::Moving);
    ASSERT_EQ(rear[0]->leader(), &shot);
    EXPECT_NEAR(shot.speed, 3.9f, 1e-3f);

    for (int i = 0; i < 240 && !shot.leader(); ++i) f.Step();
    ASSERT_EQ(shot.leader(), front[1]) << "the segments merge";
    f.Step(2);
    EXPECT_FALSE(GameState::IsReplacingPusher());
    EXPECT_NEAR(front[0]->speed, 0.5f, 1e-3f);
    for (Sphere* s : rear) EXPECT_FALSE(s->replacingPusher);
}

// A head touching a pusher right ahead blows it up, and speeds up by 3.4 only when it is not now
// first in the list and no other head is replacing a pusher.
TEST(ReplacingPusher, AHeadReachingAPusherBlowsItUp) {
    struct Case {
        bool pusherFirst, otherReplacing, bonus;
    };
    for (Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
        ChainFixture f(StraightLevel());
        auto front = c.pusherFirst ? f.Segment({Type::Pusher}, 12, 0) : f.Segment({Type::Sphere1, Type::Pusher}, 12, 0);
        const float frontTail = 12 - 0.52f * float(front.size() - 1);
        auto rear = f.Segment({Type::Sphere2, Type::Sphere3, Type::Pusher}, frontTail - 0.52f + 0.01f, 0.5f);
        if (c.otherReplacing) GameState::BeginReplacingPusher();
        f.Touch(*rear[0], *front.back());
        EXPECT_EQ(front.back()->status, Status::Destroyed);
        EXPECT_EQ(rear[0]->replacingPusher, c.bonus);
        EXPECT_NEAR(rear[0]->speed, c.bonus ? 3.9f : 0.5f, 1e-4f);
        EXPECT_EQ(GameState::Count(GameState::State::ReplacingPusher), c.bonus || c.otherReplacing ? 1 : 0);
    }
}

// Stop and reverse end a replacement whose bonus is still pending on the front head.
TEST(ReplacingPusher, StopEndsAPendingReplacement) {
    ChainFixture f(StraightLevel());
    auto front = f.Segment({Type::Sphere1, Type::Sphere2}, 10, 0);
    auto rear = f.Segment({Type::Sphere3, Type::Sphere4, Type::Sphere5}, 10 - 2 * 0.52f, 0.5f);
    rear[0]->BeginReplacingPusher(nullptr);
    Sphere& shot = f.Shot(Type::Sphere6, rear[2]->position() + Vector3(0.15f, 0.45f, 0), {0, -1, 0});
    f.Touch(shot, *rear[2]);
    f.Touch(*rear[0], *front[1]);
    ASSERT_TRUE(front[0]->pendingEndReplacingPusher);
    f.ctl().Stop(*rear[1]);
    EXPECT_FALSE(GameState::IsReplacingPusher());
    EXPECT_FALSE(front[0]->pendingEndReplacingPusher);
}

}  // namespace

namespace {

TEST(StrandedChain, UnmatchableBallsLeftStandingAfterTheLastWaveRollOn) {
    ChainFixture f(StraightLevel());
    f.ctl().completeSpawning = true;
    auto seg = f.Segment({Type::Black, Type::Black, Type::Pusher}, 8, 0);
    f.Step();
    ASSERT_TRUE(f.ctl().IsStranded());
    const float before = seg[0]->position().x;
    f.StepSeconds(SphereController::STRANDED_WAIT + 0.5f);
    EXPECT_GT(seg[0]->position().x, before);
    EXPECT_FALSE(f.ctl().IsStranded());
}

TEST(StrandedChain, AStoppedChainWithAColourLeftWaitsForTheShooter) {
    ChainFixture f(StraightLevel());
    f.ctl().completeSpawning = true;
    auto seg = f.Segment({Type::Black, Type::Sphere2, Type::Pusher}, 8, 0);
    f.Step();
    EXPECT_FALSE(f.ctl().IsStranded());
    const float before = seg[0]->position().x;
    f.StepSeconds(SphereController::STRANDED_WAIT + 0.5f);
    EXPECT_FLOAT_EQ(seg[0]->position().x, before);
}

}  // namespace

namespace {

TEST(StrandedChain, ShotsInTheAirDoNotKeepItParked) {
    ChainFixture f(StraightLevel());
    f.ctl().completeSpawning = true;
    auto seg = f.Segment({Type::Ghost, Type::Pusher}, 8, 0);
    GameState::BeginFlying();  // a ball thrown away, and another, and another...
    const float before = seg[0]->position().x;
    f.StepSeconds(SphereController::STRANDED_WAIT + 0.5f);
    EXPECT_GT(seg[0]->position().x, before);
    GameState::EndFlying();
}

}  // namespace
