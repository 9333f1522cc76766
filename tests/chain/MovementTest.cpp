/*
 * Places short segments of balls on a straight or a curved path, advances the world by frames or
 * seconds, and checks where the balls end up. The cases cover spacing, waypoint crossing, falling
 * into the hole, pausing, spinning, ice covers, the entry slow-down and running backward. The
 * numbers assume 60 frames a second, so a speed of 3 moves a ball 0.05 units a frame. Raw ball
 * pointers from the fixture are read after stepping, so a ball that may be destroyed meanwhile is
 * watched through a Ref or through the controller's list.
 */
#include "ChainFixture.h"

namespace {

class Spacing : public ::testing::TestWithParam<float> {};

TEST_P(Spacing, FollowersSitOneDiameterBehindWhateverTheSpeed) {
    for (Attacks level : {StraightLevel(), CurvedLevel()}) {
        ChainFixture f(level);
        auto seg = f.Segment({Type::Sphere1, Type::Sphere2, Type::Sphere3, Type::Sphere4, Type::Sphere1}, 4.0f, GetParam());
        Vector3 start = seg[0]->position();
        f.Step(40);
        // Forty frames are two thirds of a second, so a steady head travels about 0.67 times its
        // speed. The bound of 0.3 leaves room for the curved level, where the straight-line
        // distance is shorter than the path. Without this check a chain that never moved would
        // pass the spacing test.
        EXPECT_GT(Vector3::Distance(seg[0]->position(), start), GetParam() * 0.3f);
        for (size_t i = 1; i < seg.size(); ++i) {
            ASSERT_EQ(seg[i]->leader(), seg[i - 1]);
            EXPECT_NEAR(f.Along(*seg[i], *seg[i - 1]), 0.52f, 2e-3f) << "ball " << i << " at speed " << GetParam();
        }
    }
}

// These speeds move the head about 0.008, 0.05 and 0.15 units a frame.
INSTANTIATE_TEST_SUITE_P(Speeds, Spacing, ::testing::Values(0.5f, 3.0f, 9.0f));

TEST(Movement, StandingHeadKeepsItsSegmentInPlace) {
    ChainFixture f(StraightLevel());
    auto seg = f.Segment({Type::Sphere1, Type::Sphere2}, 3.0f, 0);
    Vector3 a = seg[0]->position(), b = seg[1]->position();
    // Thirty frames let a small drift per frame add up to something visible.
    f.Step(30);
    EXPECT_EQ(seg[0]->position(), a);
    EXPECT_EQ(seg[1]->position(), b);
}

TEST(Movement, FastHeadPassesSeveralWaypointsInOneFrame) {
    ChainFixture f(StraightLevel());
    auto seg = f.Segment({Type::Sphere1}, 3.0f, 60.0f);  // one unit per frame
    int before = seg[0]->pathIndex;
    float x = seg[0]->position().x;
    f.Step();
    // Waypoints are 40/215 apart, so one frame crosses about five of them.
    EXPECT_GE(seg[0]->pathIndex - before, 4);
    EXPECT_NEAR(seg[0]->position().x - x, 1.0f, 0.2f);
    // pathIndex names the waypoint behind the ball, so the ball may not lie beyond the next one.
    // An index that lagged after a long step would fail here.
    EXPECT_LE(seg[0]->position().x, f.wp()[seg[0]->pathIndex + 1].x + 1e-4f);
}

TEST(Movement, FallingIntoTheHoleCountsAllButPushers) {
    ChainFixture f(StraightLevel());
    float len = GetDistanceToEnd(f.wp(), 0);
    // The head starts 0.1 short of the end and moves 0.05 a frame, so three frames carry it in
    // while the second ball is still about 0.47 away.
    auto seg = f.Segment({Type::Sphere1, Type::Sphere2, Type::Pusher}, len - 0.1f, 3.0f);
    f.Step(3);
    EXPECT_EQ(f.flow->numBallFallHoles, 1);
    ASSERT_FALSE(f.ctl().spheres.empty());
    Sphere* newHead = f.ctl().At(0);
    EXPECT_EQ(newHead->type, Type::Sphere2);
    EXPECT_TRUE(newHead->isHeader());
    // The ball that becomes the head keeps the segment's speed, otherwise the rest of the chain
    // would stop at the hole.
    EXPECT_FLOAT_EQ(newHead->speed, 3.0f);
    // Thirty frames cover 1.5 units, enough for the second ball and for the pusher, which is 0.52
    // further back.
    f.Step(30);
    EXPECT_EQ(f.flow->numBallFallHoles, 2);  // the pusher followed without counting
    EXPECT_TRUE(f.ctl().spheres.empty());
}

TEST(Movement, TraceRunsThePathAndVanishesUncounted) {
    Attacks level = StraightLevel();
    ChainFixture f(level);
    f.StepSeconds(0.6f);
    Sphere* trace = nullptr;
    for (auto& o : f.scene().objects())
        if (auto* s = o->GetComponent<Sphere>(); s && s->type == Type::Trace) trace = s;
    ASSERT_NE(trace, nullptr);
    // The trace is expected to be destroyed, and a Ref then tests false where the raw pointer
    // would dangle.
    engine::Ref<Sphere> ref(trace);
    // The path is 40 units long, so this is the time for all of it plus half a second to spare.
    f.StepSeconds(40.0f / TRACE_SPEED + 0.5f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(f.flow->numBallFallHoles, 0);
}

TEST(Movement, PauseStopsOnlyHeadsAtTheLevelSpeed) {
    ChainFixture f(StraightLevel());
    auto slow = f.Segment({Type::Sphere1}, 8.0f, 0.5f);
    // The fast ball starts behind the slow one. In the two seconds below it goes from 3 to 7,
    // still short of the ball standing at 8.
    auto fast = f.Segment({Type::Sphere2}, 3.0f, 2.0f);
    SphereController::Pause();
    Vector3 a = slow[0]->position(), b = fast[0]->position();
    f.StepSeconds(2);
    EXPECT_EQ(slow[0]->position(), a);
    EXPECT_NE(fast[0]->position(), b);
    // This brings the time since Pause to 5.1 seconds, by which point the pause has run out by
    // itself.
    f.StepSeconds(3.1f);
    EXPECT_FALSE(SphereController::isPausing);
    f.Step(5);
    EXPECT_NE(slow[0]->position(), a);
}

TEST(Movement, BombsAndPushersNeverSpin) {
    ChainFixture f(StraightLevel());
    auto seg = f.Segment({Type::Sphere1, Type::Bomb, Type::BombTime, Type::Pusher}, 5.0f, 2.0f);
    f.Step(20);
    // The coloured ball must have turned, or the unturned bombs below would prove nothing.
    EXPECT_FALSE(seg[0]->transform().rotation() == engine::Quaternion::identity());
    EXPECT_TRUE(seg[1]->transform().rotation() == engine::Quaternion::identity());
    EXPECT_TRUE(seg[2]->transform().rotation() == engine::Quaternion::identity());
}

// The break effect is the one for the layers left, a child just in front of the ball.
void ExpectBreakEffect(Sphere& ball, int layersLeft) {
    PlayUtils& pu = *PlayUtils::instance;
    // Makes a throwaway copy of the expected effect only to read its sprite. The index is the
    // number of layers left, so 0 is the effect for the last layer breaking.
    auto& probe = ball.scene().Instantiate(pu.breakIceFx[layersLeft]);
    auto want = probe.GetComponent<engine::SpriteRenderer>()->sprite;
    engine::Destroy(probe);
    // Takes the last child as the newest effect, so call this right after BreakIce, before
    // anything else is attached to the ball.
    engine::Transform* fx = ball.transform().children().back();
    ASSERT_EQ(fx->gameObject().name(), "BreakIce");
    EXPECT_EQ(fx->gameObject().GetComponent<engine::SpriteRenderer>()->sprite, want) << layersLeft << " layers left";
    EXPECT_EQ(fx->localPosition(), Vector3(0, 0, -0.3f));
}

TEST(Movement, BreakingIceShowsThePictureOfTheLayersLeft) {
    ChainFixture f(StraightLevel());
    auto seg = f.Segment({Type::Sphere1}, 5.0f, 0);
    seg[0]->iceLayer = 2;
    seg[0]->ShowIce();
    seg[0]->BreakIce();
    ASSERT_TRUE(seg[0]->iceCover);
    // One layer left shows picture 0: cover pictures are indexed by layers minus one, while the
    // effects are indexed by the layers left.
    EXPECT_EQ(seg[0]->iceCover->GetComponent<engine::SpriteRenderer>()->sprite, PlayUtils::instance->iceCoverSprites[0]);
    EXPECT_EQ(Sphere::a, 0);
    ExpectBreakEffect(*seg[0], 1);
    seg[0]->BreakIce();
    EXPECT_EQ(seg[0]->iceLayer, 0);
    EXPECT_EQ(Sphere::a, -1);
    ExpectBreakEffect(*seg[0], 0);
    f.Step();
    EXPECT_FALSE(seg[0]->iceCover);
}

// The wave grammar allows up to nine layers; the pictures and effects stop at the thickest drawn.
TEST(Movement, ACoverThickerThanItsPicturesShowsAndBreaksAsTheThickest) {
    ChainFixture f(StraightLevel());
    auto seg = f.Segment({Type::Sphere1}, 5.0f, 0);
    PlayUtils& pu = *PlayUtils::instance;
    const int drawn = static_cast<int>(pu.breakIceFx.size());
    seg[0]->iceLayer = drawn + 3;
    seg[0]->ShowIce();
    seg[0]->BreakIce();
    ASSERT_TRUE(seg[0]->iceCover);
    EXPECT_EQ(seg[0]->iceCover->GetComponent<engine::SpriteRenderer>()->sprite, pu.iceCoverSprites.back());
    // With 3 effects, for example, 6 layers break down to 5, and the effect used is number 2, the
    // last one.
    ExpectBreakEffect(*seg[0], drawn - 1);
}

TEST(Movement, AWavesHeadEntersAtFourAndEasesToTheLevelSpeed) {
    ChainFixture f(StraightLevel());
    SphereController& c = f.ctl();
    // Sets when the slow-down ends. From 4 down to 0.5 over three seconds the speed drops by about
    // 0.02 a frame.
    c.endSlowDownTime = engine::Time::now() + 3.0f;
    Sphere& head = c.Spawn(true, Type::Sphere1);
    head.iceLayer = 2;
    Sphere& follower = c.Spawn(false, Type::Sphere2);
    // Discards the sounds recorded so far, so that the check below sees only those of the first
    // frame.
    TakePlayedSounds();
    f.Step();
    EXPECT_NEAR(head.speed, 4.0f, 0.1f);
    EXPECT_EQ(head.tweeningTo, std::optional<float>(0.5f));
    EXPECT_EQ(TakePlayedSounds(), std::vector<std::string>{"banhra"});  // the follower is silent
    ASSERT_TRUE(head.shadow);
    EXPECT_EQ(head.shadow->transform().position(), head.position() + Vector3(0.07f, -0.07f, 0));
    ASSERT_TRUE(head.iceCover);
    EXPECT_EQ(head.iceCover->transform().position(), head.position() - Vector3(0, 0, 0.27f));
    EXPECT_FALSE(follower.iceCover);
    f.StepSeconds(1.5f);
    EXPECT_NEAR(head.speed, 2.25f, 0.1f);  // linear: halfway through the slow-down
    // The follower may lag by one frame of easing, 3.5 / 180 or about 0.019, which the tolerance
    // of 0.03 allows.
    EXPECT_NEAR(follower.speed, head.speed, 0.03f);  // copied in the chain step, before the ease steps
    f.StepSeconds(1.6f);
    EXPECT_FLOAT_EQ(head.speed, 0.5f);
    EXPECT_FALSE(head.tweeningTo);
    EXPECT_NEAR(f.Along(follower, head), 0.52f, 2e-3f);
}

TEST(Movement, AHeadRunningBackwardStopsAtTheEntryAndItsFollowersWait) {
    ChainFixture f(CurvedLevel());
    auto seg = f.Segment({Type::Sphere1, Type::Sphere2}, 1.2f, 6.0f);
    // At 0.1 units a frame the head covers its 1.2 units in about 12 frames, so the remaining
    // frames of the loop press it against the entry.
    seg[0]->SetDirection(-1);
    for (int k = 0; k < 60; ++k) {
        f.Step();
        ASSERT_GE(seg[0]->pathIndex, 0) << "frame " << k;
        ASSERT_GE(seg[1]->pathIndex, 0) << "frame " << k;
    }
    // Still stepping toward waypoint 0: never further than one step from it.
    EXPECT_LE(Vector3::Distance(seg[0]->position(), f.wp()[0]), 6.0f / 60.0f + 1e-4f);
    EXPECT_EQ(seg[0]->pathIndex, 0);
    EXPECT_EQ(seg[1]->direction(), -1);
    // The follower found no room behind its leader and kept the last point it had.
    Vector3 kept = seg[1]->position();
    f.Step(5);
    EXPECT_EQ(seg[1]->position(), kept);
}

}  // namespace
