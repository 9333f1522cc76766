// Balls on a path stay in path order, one diameter apart: a segment that reaches another joins it,
// and no rear part runs through the part ahead, whatever mode either is in.
#include "ChainFixture.h"

#include "tools/ChainAudit.h"

namespace {

/// The first nodes of a level whose path doubles back near its entry: balls there touch across
/// the bend while they are still more than a diameter apart along the path.
Attacks HairpinLevel() {
    Attacks a = StraightLevel();
    a.speed = 0.42f;
    a.pathNodes = {{{4.3f, 4.23f, 0}, {1.06f, 4.07f, 0}, {1.9f, 3.34f, 0}, {2.5f, 2.3f, 0}, {2.81f, 1.09f, 0},
                    {2.82f, -0.17f, 0}, {2.5f, -3, 0}, {0, -4, 0}}};
    return a;
}

/// How far along the path a ball lies that touches the ball `apart` further on, across the bend.
float AcrossTheBend(ChainFixture& f, float apart) {
    for (float d = 1.2f; d < 8; d += 0.01f) {
        int i = 0;
        if (Vector3::Distance(f.At(d, i), f.At(d + apart, i)) < 0.48f) return d;
    }
    return -1;
}

/// Steps `frames` frames, failing at the first one whose chain is out of order.
void StepInOrder(ChainFixture& f, int frames) {
    for (int i = 0; i < frames; ++i) {
        f.Step();
        float worst = 0;
        auto fault = AuditChainOrder(f.ctl(), worst);
        ASSERT_FALSE(fault) << fault->ToString();
    }
}

// A wave entering behind a segment catches the pusher at that segment's tail while, across the
// bend, it already touches the ball ahead of the pusher. The pusher blows up and the head speeds on
// to replace it: it must join the ball ahead when they meet, not run through it.
TEST(ChainOrder, AHeadAlreadyTouchingTheBallBeyondAPusherJoinsItWhenThePusherGoes) {
    ChainFixture f(HairpinLevel());
    const float head = AcrossTheBend(f, 1.1f);
    ASSERT_GT(head, 0) << "the fixture needs a bend where balls 1.1 apart touch";
    auto front = f.Segment({Type::Sphere2, Type::Sphere1, Type::Pusher}, head + 1.1f + 0.52f, 0.42f);
    auto rear = f.Segment({Type::Sphere3, Type::Sphere4}, head, 3.3f);
    const engine::Ref<Sphere> pusher(front[2]);
    StepInOrder(f, 120);
    EXPECT_FALSE(pusher) << "the pusher was replaced";
    EXPECT_EQ(rear[0]->leader(), front[1]);
    EXPECT_FALSE(GameState::IsReplacingPusher());
    EXPECT_NEAR(front[0]->speed, 3.3f, 1e-3f) << "the joined chain goes on at the rear part's speed";
}

// A shot lands behind a standing segment; a rear part replacing a pusher, much faster than the
// push that opens the gap, comes up behind the joining ball. The front part is pushed ahead of it,
// and once the ball is in, the replacement is over: bonus, play state and all.
TEST(ChainOrder, AJoinBetweenAStandingPartAndAFasterRearPartKeepsTheOrder) {
    ChainFixture f(StraightLevel());
    auto front = f.Segment({Type::Sphere1, Type::Sphere2}, 8, 0);
    auto rear = f.Segment({Type::Sphere3, Type::Sphere4, Type::Pusher}, 8 - 0.52f - 0.8f, 0.5f);
    rear[0]->BeginReplacingPusher(nullptr);
    ASSERT_NEAR(rear[0]->speed, 3.9f, 1e-4f);
    Sphere& shot = f.Shot(Type::Sphere6, front[1]->position() + Vector3(-0.3f, 0.4f, 0), {0, -1, 0});
    f.Touch(shot, *front[1]);
    ASSERT_EQ(shot.jointLeader.get(), front[1]);
    ASSERT_FALSE(shot.jointFollower) << "the shot went in behind the segment's last ball";
    StepInOrder(f, 90);
    ASSERT_EQ(shot.status, Status::Moving);
    ASSERT_EQ(shot.jointFollower.get(), rear[0]) << "the rear part came up behind the joining ball";
    EXPECT_EQ(rear[0]->leader(), &shot);
    EXPECT_FALSE(rear[0]->replacingPusher);
    EXPECT_FALSE(GameState::IsReplacingPusher());
    for (Sphere* s : {front[0], front[1], &shot, rear[0], rear[2]}) EXPECT_NEAR(s->speed, 0.5f, 1e-3f);
}

// A head replacing a pusher whose speed a join end set back to the rear part's, below the bonus,
// meets the part ahead: taking the bonus off stops it there, it must not turn it backward.
TEST(ChainOrder, AReplacementWhoseSpeedNoLongerHoldsItsBonusEndsWithoutRollingBack) {
    ChainFixture f(StraightLevel());
    auto front = f.Segment({Type::Sphere1, Type::Sphere2}, 8, 0);
    auto rear = f.Segment({Type::Sphere3, Type::Sphere4}, 8 - 2 * 0.52f - 0.05f, 0.5f);
    rear[0]->BeginReplacingPusher(nullptr);
    ASSERT_TRUE(rear[0]->replacingPusher);
    rear[0]->SetSpeedAtOnce(3.12f);
    StepInOrder(f, 30);
    EXPECT_EQ(rear[0]->leader(), front[1]);
    EXPECT_FALSE(GameState::IsReplacingPusher());
}

// A settling while a shot still glides in behind a segment (another join ending elsewhere) leaves
// that gap to the join: rolled back, the segment would run into the joining ball.
TEST(ChainOrder, AGapWhoseRearSideIsStillJoiningIsLeftToTheJoin) {
    ChainFixture f(StraightLevel());
    auto front = f.Segment({Type::Sphere1, Type::Sphere1}, 8, 0);
    Sphere& shot = f.Shot(Type::Sphere1, front[1]->position() + Vector3(-0.3f, 0.4f, 0), {0, -1, 0});
    f.Touch(shot, *front[1]);
    ASSERT_EQ(shot.status, Status::Joining);
    f.ctl().ArrangeSpheres(false);
    EXPECT_EQ(front[0]->direction(), 1);
    EXPECT_FALSE(GameState::IsReversing());
}

// A shot lands inside a part rolling backward: rolling back to a gap, or in a backward push. The
// push opens room toward the hole, so the front part must slow its roll, not speed on backward
// into the joining ball; the joined part rolls on as the rear part did, and a backward push still
// ends for the whole of it.
TEST(ChainOrder, AShotJoiningAPartRollingBackwardKeepsTheOrder) {
    for (bool backwardPush : {false, true}) {
        SCOPED_TRACE(backwardPush ? "backward push" : "rolling back to a gap");
        ChainFixture f(StraightLevel());
        auto part = f.Segment({Type::Sphere1, Type::Sphere2, Type::Sphere3, Type::Sphere4}, 8, 0.42f);
        f.Segment({Type::Sphere5}, 1.0f, 0);  // the part behind the gap
        if (backwardPush) {
            GameState::BeginBackwarding();
            part[0]->BeginBackwarding();
        } else {
            GameState::BeginReversing();
            f.ctl().DoReverse(*part[3]);
        }
        f.Step();
        Sphere& shot = f.Shot(Type::Sphere6, part[1]->position() + Vector3(-0.3f, -0.3f, 0), {0, 1, 0});
        f.Touch(shot, *part[1]);
        ASSERT_EQ(shot.status, Status::Joining);
        ASSERT_TRUE(shot.jointLeader && shot.jointFollower) << "the shot went in between two balls";
        StepInOrder(f, 30);
        ASSERT_EQ(shot.status, Status::Moving);
        EXPECT_EQ(part[0]->GetTail(), part[3]) << "the part is whole again";
        // The settling at the join's end may stop the part at its gap; until then it rolled on.
        for (Sphere* s : {&shot, part[3]}) {
            EXPECT_EQ(s->direction(), part[0]->direction());
            EXPECT_NEAR(s->speed, part[0]->speed, 1e-3f);
        }
        if (backwardPush) {
            f.ctl().EndBackwarding();
            GameState::EndBackwarding();
            f.Step();
            for (Sphere* s : {part[0], &shot, part[3]}) EXPECT_EQ(s->direction(), 1) << "the push ended for all";
        }
    }
}

// Two shots land in one gap: the second touches the first one's front neighbour while the first
// still glides in, and goes in behind it. Both link in, in list order, and the chain stays in
// order: the second must not stop the front part the first one's push still drives.
TEST(ChainOrder, TwoShotsInOneGapLinkInOneBehindTheOther) {
    ChainFixture f(StraightLevel());
    auto part = f.Segment({Type::Sphere1, Type::Sphere2, Type::Sphere3, Type::Sphere4}, 8, 0.42f);
    Sphere& first = f.Shot(Type::Sphere5, part[1]->position() + Vector3(-0.3f, -0.3f, 0), {0, 1, 0});
    f.Touch(first, *part[1]);
    Sphere* front = first.jointLeader.get();
    Sphere* rear = first.jointFollower.get();
    ASSERT_TRUE(front && rear);
    f.Step();
    Sphere& second = f.Shot(Type::Sphere6, front->position() + Vector3(-0.3f, -0.3f, 0), {0, 1, 0});
    f.Touch(second, *front);
    ASSERT_EQ(second.jointLeader.get(), front);
    ASSERT_FALSE(second.jointFollower) << "the second shot went in behind the front ball, ahead of the first";
    f.Touch(second, first);
    StepInOrder(f, 60);
    ASSERT_EQ(first.status, Status::Moving);
    ASSERT_EQ(second.status, Status::Moving);
    EXPECT_EQ(second.leader(), front);
    EXPECT_EQ(first.leader(), &second);
    EXPECT_EQ(rear->leader(), &first);
    EXPECT_FALSE(GameState::IsJoining());
}

// A shot links in behind the last ball of a part: it glides to a radius behind that ball but
// takes its place a diameter behind. The part behind the gap comes within reach of that place
// during the glide without touching the gliding ball: a part rolling back to the gap closes it,
// or the push of the join runs the front part on. The ball must link in between the two, not on
// top of the rear head, and a roll back that ends there ends its reversing state.
TEST(ChainOrder, AShotLinkingInBehindATailTakesTheBallItsPlaceReachesAsItsRearNeighbour) {
    struct Case {
        bool rollingBack;  // the front part rolls back to the gap; else it stands and is pushed
        float gap;         // from the front tail to the rear head, along the path
        Type rearHead;
        const char* why;
    };
    for (Case c : {Case{true, 1.3f, Type::Sphere1, "a part rolling back to the gap"},
                   Case{false, 0.72f, Type::Sphere4, "a standing part pushed open"}}) {
        SCOPED_TRACE(c.why);
        ChainFixture f(StraightLevel());
        auto front = f.Segment({Type::Sphere2, Type::Sphere1}, 10, 0);
        auto rear = f.Segment({c.rearHead, Type::Sphere3}, 10 - 0.52f - c.gap, 0.5f);
        auto& audit = f.scene().CreateObject("ChainAudit").AddComponent<ChainAudit>();
        if (c.rollingBack) {
            GameState::BeginReversing();
            f.ctl().DoReverse(*front[1]);
        }
        Sphere& shot = f.Shot(Type::Sphere4, front[1]->position() + Vector3(-0.1f, 0.45f, 0), {0, -1, 0});
        f.Touch(shot, *front[1]);
        ASSERT_EQ(shot.jointLeader.get(), front[1]);
        ASSERT_FALSE(shot.jointFollower) << "the shot went in behind the front part's last ball";
        for (int i = 0; i < 30 && shot.status == Status::Joining; ++i) f.Step();
        ASSERT_EQ(shot.status, Status::Moving);
        EXPECT_EQ(shot.jointFollower.get(), rear[0]);
        f.Step(20);
        EXPECT_TRUE(audit.faults.empty()) << audit.faults.front().ToString();
        EXPECT_LT(audit.worstOverlap, 0.05f) << "the shot linked in on top of the rear head";
        EXPECT_EQ(rear[0]->leader(), &shot);
        EXPECT_FALSE(GameState::IsReversing()) << "the roll back met the rear part through the shot";
    }
}

// The mirror of the above: a shot joining ahead of a part's head glides in from the side to its
// place a diameter ahead of that head, and the join time runs out before it touches the last ball
// of the part ahead, which that place reaches. That ball is its front neighbour all the same: the
// shot pushes the part ahead open and links in between, not on top of the ball (the merge after
// would pull the part behind back at a jump). A shot that touched a pusher there that is gone by
// then (the part behind blew it up to replace it) links in behind a neighbour too, and drops its
// mark: only a head replaces a pusher.
TEST(ChainOrder, AShotJoiningAheadOfAHeadTakesTheBallItsPlaceReachesAsItsFrontNeighbour) {
    for (bool pusher : {false, true}) {
        SCOPED_TRACE(pusher ? "a pusher touched on the way, gone since" : "no pusher");
        ChainFixture f(StraightLevel());
        std::vector<Type> frontTypes{Type::Sphere2, Type::Sphere1};
        if (pusher) frontTypes.push_back(Type::Pusher);
        auto front = f.Segment(frontTypes, 10, 0);
        Sphere* last = front[1];
        auto rear = f.Segment({Type::Sphere3, Type::Sphere4, Type::Pusher}, 10 - 0.52f - 0.52f - 0.3f, 0.5f);
        auto& audit = f.scene().CreateObject("ChainAudit").AddComponent<ChainAudit>();
        Sphere& shot = f.Shot(Type::Sphere5, rear[0]->position() + Vector3(-0.1f, -0.5f, 0), {0.62f, 0.5f, 0});
        if (pusher) f.Touch(shot, *front[2]);
        f.Touch(shot, *rear[0]);
        ASSERT_EQ(shot.jointFollower.get(), rear[0]);
        ASSERT_FALSE(shot.jointLeader) << "the shot went in ahead of the rear part's head";
        if (pusher) {
            ASSERT_TRUE(shot.pendingReplacingPusher);
            front[2]->Explode();
        }
        // The path runs along x: the part behind rolls on toward the hole and never jumps back
        // (linking in it settles by what the push opened past the gap in its last frame).
        float rearAt = rear[0]->position().x;
        for (int i = 0; i < 80; ++i) {
            f.Step();
            ASSERT_GE(rear[0]->position().x, rearAt - 0.05f) << "frame " << i << ": the part behind jumped back";
            rearAt = rear[0]->position().x;
        }
        ASSERT_EQ(shot.status, Status::Moving);
        EXPECT_EQ(shot.jointLeader.get(), last);
        EXPECT_TRUE(audit.faults.empty()) << audit.faults.front().ToString();
        EXPECT_LT(audit.worstOverlap, 0.05f) << "the shot linked in on top of the front part's last ball";
        EXPECT_EQ(shot.leader(), last);
        EXPECT_EQ(rear[0]->leader(), &shot);
        EXPECT_FALSE(shot.pendingReplacingPusher);
    }
}

// A shot joins behind a part's last ball, ahead of a part faster than the level speed, and its
// push drives the front part ahead of the fast one. Before the gap is open a group inside the
// front part explodes: the shot's front neighbour is left in a piece of its own behind the group,
// cut off from the head that was pushed. The push goes on with that piece, or it eases to the
// level speed and the part behind runs through the joining ball.
TEST(ChainOrder, ARemovalInsideAPushedPartHandsThePushToThePieceBehindTheCut) {
    ChainFixture f(StraightLevel());
    auto front = f.Segment({Type::Sphere2, Type::Sphere1, Type::Sphere1, Type::Sphere1, Type::Sphere3}, 12, 0.5f);
    for (Sphere* s : front) s->tweeningTo = 0.5f;
    auto rear = f.Segment({Type::Sphere4, Type::Sphere5, Type::Pusher}, 12 - 5 * 0.52f - 0.05f, 1.2f);
    Sphere& shot = f.Shot(Type::Sphere6, front[4]->position() + Vector3(-0.26f, 0.45f, 0), {0, -1, 0});
    f.Touch(shot, *front[4]);
    f.Touch(shot, *rear[0]);
    ASSERT_EQ(shot.jointLeader.get(), front[4]);
    ASSERT_EQ(shot.jointFollower.get(), rear[0]);
    ASSERT_TRUE(front[0]->pushing);
    f.ctl().OnListSpheresChanged(*front[2], 3);
    ASSERT_EQ(front[2]->status, Status::Destroyed);
    EXPECT_TRUE(front[4]->isHeader());
    EXPECT_TRUE(front[4]->pushing) << "the piece behind the group drives on with the push";
    EXPECT_FALSE(front[0]->pushing);
    for (int i = 0; i < 90 && shot.status == Status::Joining; ++i) {
        f.Step();
        float worst = 0;
        auto fault = AuditChainOrder(f.ctl(), worst);
        ASSERT_FALSE(fault) << fault->ToString();
    }
    ASSERT_EQ(shot.status, Status::Moving) << "the gap opened";
    EXPECT_EQ(rear[0]->leader(), &shot);
    EXPECT_EQ(shot.leader(), front[4]);
    EXPECT_NEAR(front[4]->GetHead()->speed, 1.2f, 1e-3f) << "the joined part goes on as the rear part rolled";
    for (Sphere* s : {front[0], front[4]}) EXPECT_FALSE(s->pushing);
}

}  // namespace

namespace {

// The audit the property test and the sweep rely on tells a fault from what play does by design.
TEST(ChainAudit, TellsOverlapsAndDisorderFromMeetingBalls) {
    struct Case {
        float rearHead;  // along the path; the front segment's tail stands at 6
        bool fault;
        const char* why;
    };
    for (Case c : {Case{6 - 0.52f, false, "one diameter apart"}, Case{6 - 0.40f, false, "a frame's closing at a merge"},
                   Case{6 - 0.22f, true, "deeper than a radius"}, Case{6.4f, true, "the rear ball ahead of the front one"}}) {
        ChainFixture f(StraightLevel());
        f.Segment({Type::Sphere1, Type::Sphere2}, 6 + 0.52f, 0);
        f.Segment({Type::Sphere3, Type::Sphere4}, c.rearHead, 0);
        float worst = 0;
        EXPECT_EQ(AuditChainOrder(f.ctl(), worst).has_value(), c.fault) << c.why;
    }
}

TEST(ChainAudit, ReportsAChainStandingStillOutsideDialogsAndPauses) {
    for (bool dialog : {false, true}) {
        ChainFixture f(StraightLevel());
        f.Segment({Type::Sphere1, Type::Sphere2}, 6, 0);
        auto& audit = f.scene().CreateObject("ChainAudit").AddComponent<ChainAudit>();
        GameState::pauseGame = dialog;
        f.StepSeconds(ChainAudit::MAX_STANDSTILL + 1);
        GameState::pauseGame = false;
        EXPECT_EQ(audit.faults.size(), dialog ? 0u : 1u);
    }
}

}  // namespace
