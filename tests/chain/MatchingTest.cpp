/*
 * Builds short hand-placed segments on a straight level and checks which balls group together,
 * what a match, bomb, fire or bolt does to them, and what the score and the balls left over look
 * like afterwards. Most tests set ball fields directly, then either call the controller's match
 * handler or simulate a contact through the fixture, and read the result from the balls, the score
 * or the recorded flow. Segments are listed front to back, so seg[0] is the head and a higher
 * index lies further behind. Some effects need a frame or more to show, so where a step falls
 * between action and check matters.
 */
#include "ChainFixture.h"

#include "game/chain/Paths.h"

namespace {

using T = Type;

// Reduces balls to their types in the same order, so that one comparison checks both membership
// and ordering.
std::vector<T> TypesOf(const std::vector<Sphere*>& v) {
    std::vector<T> out;
    for (auto* s : v) out.push_back(s->type);
    return out;
}

// One row of the grouping table. The indices in probe and marked count from the segment's front,
// and a size of 0 means that the ball has no group at all.
struct GroupCase {
    std::vector<T> segment;
    int probe;               // ball asked for its group
    std::vector<int> marked; // balls marked by a bomb
    size_t size;
    const char* what;
};

class Groups : public ::testing::TestWithParam<GroupCase> {};

// A multi-colour ball is asked through its own method, which can return no value. The list then
// stays empty and compares as size 0, as in the row with only a pusher behind it.
TEST_P(Groups, AroundTheAskingBall) {
    const GroupCase& c = GetParam();
    ChainFixture f(StraightLevel());
    auto seg = f.Segment(c.segment, 10, 0);
    for (int m : c.marked) seg[m]->willExplode = true;
    Sphere* probe = seg[c.probe];
    std::vector<Sphere*> g;
    if (probe->type == T::MultiColor) {
        auto mg = probe->GetTheSamesOfMultiColor();
        if (mg) g = *mg;
    } else {
        g = probe->GetTheSames();
    }
    EXPECT_EQ(g.size(), c.size) << c.what;
    // A multi-colour group is checked by size alone. Other groups must also contain the probe and
    // run unbroken from front to back, each ball led by the one listed before it.
    if (!g.empty() && probe->type != T::MultiColor) {
        EXPECT_NE(std::find(g.begin(), g.end(), probe), g.end()) << c.what;
        for (size_t i = 1; i < g.size(); ++i) EXPECT_EQ(g[i]->leader(), g[i - 1]) << c.what << ": front to back";
    }
}

// In the multi-colour rows the ball itself is counted. With 2, 5, 3 behind it the group is the
// ball plus 2 and 5, so 3, although those colours differ; with 2, 2, 2 behind it the whole run is
// taken, so 4. With 3 ahead and a hidden ball behind, only the 3 joins it, so 2.
INSTANTIATE_TEST_SUITE_P(
    Table, Groups,
    ::testing::Values(
        GroupCase{{T::Sphere1, T::Sphere2, T::Sphere3}, 1, {}, 1, "between two other colours: itself"},
        GroupCase{{T::Sphere1, T::Ghost, T::Sphere1}, 1, {}, 0, "a ghost has no group"},
        GroupCase{{T::Sphere2, T::Sphere1, T::Sphere1, T::Sphere1, T::Sphere2}, 1, {}, 3, "a run of three"},
        GroupCase{{T::Hidden, T::Hidden, T::Sphere1}, 0, {}, 2, "hidden group with hidden"},
        GroupCase{{T::Sphere1, T::Sphere2, T::Sphere3, T::Sphere4}, 1, {0, 1, 2}, 3, "marked neighbours count as equal"},
        GroupCase{{T::Sphere1, T::Sphere1, T::MultiColor, T::Sphere4, T::Sphere4, T::Sphere4}, 2, {}, 6,
                  "multi-colour takes both sides whatever their colours"},
        GroupCase{{T::MultiColor, T::Sphere2, T::Sphere5, T::Sphere3}, 0, {}, 3, "at a segment's front it takes two more"},
        GroupCase{{T::MultiColor, T::Sphere2, T::Sphere2, T::Sphere2}, 0, {}, 4, "the longer candidate wins"},
        GroupCase{{T::Sphere3, T::MultiColor, T::Hidden}, 1, {}, 2, "a hidden neighbour stops it"},
        GroupCase{{T::MultiColor, T::Pusher}, 0, {}, 0, "nothing to take: no group"}));

TEST(Matching, AroundSpheresStopsBeforeAPusher) {
    ChainFixture f(StraightLevel());
    auto seg = f.Segment({T::Sphere1, T::Sphere2, T::Sphere3, T::Sphere4, T::Pusher, T::Sphere5}, 10, 0);
    // Two balls are asked for on each side. The leaders come first, going outward (2, then 1),
    // then the asking ball 3, then 4 behind it. The pusher would be the second ball behind, so
    // that side ends one short.
    EXPECT_EQ(TypesOf(seg[2]->GetAroundSpheres(2)), (std::vector<T>{T::Sphere2, T::Sphere1, T::Sphere3, T::Sphere4}))
        << "nearest leader first";
    // A reach of 0 still returns the asking ball itself.
    EXPECT_EQ(seg[2]->GetAroundSpheres(0).size(), 1u);
}

TEST(Matching, ScoresAndHandsTheSpeedToTheRearPart) {
    ChainFixture f(StraightLevel());
    auto seg = f.Segment({T::Sphere5, T::Sphere1, T::Sphere1, T::Sphere1, T::Sphere1, T::Sphere2, T::Pusher}, 10, 0.8f);
    // The ease and the push are set on the last ball of the group, the one directly ahead of the
    // future head seg[5]. They have to pass to seg[5] when the group goes, or the rear part would
    // lose its motion.
    seg[4]->tweeningTo = 0.5f;
    seg[4]->pushing = true;
    f.ctl().OnListSpheresChanged(*seg[2], 3);
    // A group of n balls scores n * (n + 1) * 13: four give 260 and three give the 156 used
    // elsewhere. The 3 passed to the handler does not limit the group, since all four balls count.
    EXPECT_EQ(f.score->score, 4 * 5 * 13);
    EXPECT_TRUE(seg[5]->isHeader());
    EXPECT_FLOAT_EQ(seg[5]->speed, 0.8f);
    EXPECT_EQ(seg[5]->tweeningTo, std::optional<float>(0.5f));
    EXPECT_TRUE(seg[5]->pushing);
    EXPECT_EQ(seg[1]->status, Status::Destroyed);
}

TEST(Matching, DestroyingAMiddleBallLeavesItsFollowerAsAHeadWithTheSameMotion) {
    ChainFixture f(StraightLevel());
    auto seg = f.Segment({T::Sphere1, T::Sphere2, T::Sphere3, T::Pusher}, 10, 0.7f);
    seg[1]->tweeningTo = 0.5f;
    // Sets the slow-down's end one second ahead, which gives the handed-on ease its length: from
    // 0.7 down to 0.5 over that second.
    f.ctl().endSlowDownTime = engine::Time::now() + 1.0f;
    seg[1]->MyDestroy();
    EXPECT_TRUE(seg[2]->isHeader());
    EXPECT_FLOAT_EQ(seg[2]->speed, 0.7f);
    EXPECT_EQ(seg[2]->tweeningTo, std::optional<float>(0.5f));
    // The handed-on ease runs linearly and lands on the target at the slow-down's end.
    f.StepSeconds(0.5f);
    // Halfway through, the speed is 0.7 - 0.2 / 2 = 0.6. The tolerance covers about three frames
    // of the ease, each changing the speed by roughly 0.0033.
    EXPECT_NEAR(seg[2]->speed, 0.6f, 0.01f);
    f.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(seg[2]->speed, 0.5f);
    EXPECT_FALSE(seg[2]->tweeningTo);
    EXPECT_EQ(seg[0]->follower(), nullptr);
    EXPECT_EQ(f.ctl().Count(), 3);
}

TEST(Matching, IcedMembersLoseALayerInsteadOfExploding) {
    ChainFixture f(StraightLevel());
    auto seg = f.Segment({T::Sphere2, T::Sphere1, T::Sphere1, T::Sphere1, T::Sphere3, T::Pusher}, 10, 0);
    // Two layers, so that losing one still leaves ice to check. The ball sits in the middle of the
    // group, so the balls on both sides of it explode while it stays.
    seg[2]->iceLayer = 2;
    f.ctl().OnListSpheresChanged(*seg[1], 3);
    EXPECT_EQ(seg[1]->status, Status::Destroyed);
    EXPECT_EQ(seg[3]->status, Status::Destroyed);
    EXPECT_EQ(seg[2]->status, Status::Moving);
    EXPECT_EQ(seg[2]->iceLayer, 1);
    EXPECT_EQ(f.score->score, 156);  // the group counted whole
}

TEST(Matching, RevealsHiddenAndBreaksIceNextToTheGroup) {
    ChainFixture f(StraightLevel());
    auto seg = f.Segment({T::Hidden, T::Sphere1, T::Sphere1, T::Sphere1, T::Sphere3, T::Pusher}, 10, 0);
    seg[4]->iceLayer = 1;
    // Read before the match, so the check does not depend on what hiddenType holds once the ball
    // is revealed.
    Type colour = seg[0]->hiddenType;
    f.ctl().OnListSpheresChanged(*seg[2], 3);
    EXPECT_EQ(seg[0]->type, colour);
    EXPECT_EQ(seg[4]->iceLayer, 0);
}

TEST(Matching, PusherAtTheFrontIsBlownUpForTenThousand) {
    ChainFixture f(StraightLevel());
    auto seg = f.Segment({T::Sphere1, T::Sphere1, T::Sphere1, T::Pusher}, 10, 0);
    // The whole segment ahead of the pusher explodes, leaving it with nothing to push. Its 10000
    // comes on top of the 156 for the three balls.
    f.ctl().OnListSpheresChanged(*seg[0], 3);
    EXPECT_EQ(f.score->score, 156 + 10000);
    EXPECT_EQ(seg[3]->status, Status::Destroyed);
}

// The same kind of ball at a segment's front does form a group in the table above. Here another
// segment lies ahead on the path, and that alone must keep the match from happening.
TEST(Matching, MultiColorHeadingItsSegmentBehindAnotherDoesNotMatch) {
    ChainFixture f(StraightLevel());
    auto front = f.Segment({T::Sphere4, T::Sphere4}, 14, 0);
    auto rear = f.Segment({T::MultiColor, T::Sphere2, T::Sphere2, T::Pusher}, 10, 0);
    f.ctl().OnListSpheresChanged(*rear[0], 3);
    EXPECT_EQ(f.score->score, 0);
    EXPECT_EQ(rear[0]->status, Status::Moving);
}

TEST(Blasts, BombMarksTwoEachSideAndColoursBlackButSparesGhosts) {
    ChainFixture f(StraightLevel());
    auto seg = f.Segment({T::Sphere5, T::Ghost, T::Sphere1, T::Black, T::Sphere2, T::Sphere3, T::Sphere6, T::Pusher}, 10, 0);
    Sphere& bomb = f.Shot(T::Bomb, seg[3]->position() + Vector3(0, 0.45f, 0), {0, -1, 0});
    GameState::BeginFlying();
    f.Touch(bomb, *seg[3]);
    // The recolouring is checked straight after the touch, before the step, because the ball is
    // expected to be gone after it.
    EXPECT_TRUE(SphereKinds::IsColor(seg[3]->type));
    EXPECT_LT(static_cast<int>(seg[3]->type), 4);
    f.Step();
    // Two each side of index 3 covers 1 to 5. The ghost at 1 is spared, which leaves four balls
    // and a score of 260.
    for (int i : {2, 3, 4, 5}) EXPECT_EQ(seg[i]->status, Status::Destroyed) << i;
    for (int i : {0, 1, 6}) EXPECT_EQ(seg[i]->status, Status::Moving) << i;
    EXPECT_EQ(f.score->score, 4 * 5 * 13);
}

TEST(Blasts, BombOnAGhostExplodesNothing) {
    ChainFixture f(StraightLevel());
    auto seg = f.Segment({T::Sphere1, T::Hidden, T::Ghost, T::Sphere2, T::Pusher}, 10, 0);
    seg[2]->status = Status::Moving;
    f.ctl().OnBombTouchSphere(*seg[2]);
    f.Step();
    EXPECT_EQ(f.score->score, 0);
    EXPECT_TRUE(SphereKinds::IsColor(seg[1]->type));  // hidden took a colour
    // The neighbour is still marked after the frame, so a mark alone does not destroy a ball. A
    // ghost has no group, and nothing else here starts the explosion.
    EXPECT_TRUE(seg[3]->willExplode);
}

TEST(Blasts, FireBurnsItsColourThroughTheSegment) {
    ChainFixture f(StraightLevel());
    auto seg = f.Segment({T::Sphere4, T::Sphere1, T::Sphere4, T::Sphere4, T::Ghost, T::Sphere4, T::Pusher}, 10, 0);
    seg[3]->iceLayer = 1;
    Sphere& fire = f.Shot(T::Fire, seg[1]->position() + Vector3(0, 0.45f, 0), {0, -1, 0});
    // The fire is placed over seg[1] but touches seg[2], and it is the touched ball's colour that
    // burns. Unlike a match, this needs no unbroken run: the 4s at 0 and 5 go too, past another
    // colour and a ghost.
    f.Touch(fire, *seg[2]);
    for (int i : {0, 2, 5}) EXPECT_EQ(seg[i]->status, Status::Destroyed) << i;
    EXPECT_EQ(seg[3]->status, Status::Moving);
    EXPECT_EQ(seg[3]->iceLayer, 0);
    EXPECT_EQ(seg[1]->status, Status::Moving);
    EXPECT_EQ(seg[4]->status, Status::Moving);
}

TEST(Blasts, ShotAndGhostOrTimedBombGoTogether) {
    for (Type victim : {T::Ghost, T::BombTime}) {
        ChainFixture f(StraightLevel());
        auto seg = f.Segment({victim, T::Pusher}, 10, 0);
        Sphere& shot = f.Shot(T::Sphere1, seg[0]->position() + Vector3(0, 0.45f, 0), {0, -1, 0});
        f.Touch(shot, *seg[0]);
        EXPECT_EQ(shot.status, Status::Destroyed);
        EXPECT_EQ(seg[0]->status, Status::Destroyed);
        EXPECT_EQ(seg[1]->status, Status::Destroyed);  // its pusher, with nothing ahead
        // The whole score is the pusher's bonus; the shot and its victim add nothing.
        EXPECT_EQ(f.score->score, 10000);
        EXPECT_EQ(Sphere::c, -1);
        EXPECT_TRUE(GameState::IsNormal()) << "the shot's flight ends";
    }
}

TEST(Hazards, FreezingStopsAtFourLayers) {
    ChainFixture f(StraightLevel());
    auto seg = f.Segment({T::Sphere1, T::Pusher}, 10, 0);
    auto& bullet = f.scene().CreateObject("bullet");
    bullet.SetTag("Bullet");
    auto& col = bullet.AddComponent<engine::SphereCollider>();
    for (int i = 0; i < 4; ++i) seg[0]->OnTriggerEnter(col);
    EXPECT_EQ(seg[0]->iceLayer, 4);
    EXPECT_TRUE(seg[0]->iceCover);
    // Discards the sounds of the first four hits, so that the later check sees only what the fifth
    // one plays.
    TakePlayedSounds();
    seg[0]->OnTriggerEnter(col);
    EXPECT_EQ(seg[0]->iceLayer, 4);
    EXPECT_TRUE(TakePlayedSounds().empty());
    seg[1]->OnTriggerEnter(col);
    EXPECT_EQ(seg[1]->iceLayer, 1);
    EXPECT_FALSE(seg[1]->iceCover);  // pushers wear no ice
}

// Whatever a darkening bolt turns a ball into, the census still counts every colour ball, and
// every hidden ball under the colour it hides.
TEST(Hazards, DarkeningBoltsKeepTheCensus) {
    for (const char* tag : {"thunder2", "thunder3", "thunder4"}) {
        // What a bolt does depends on the random seed, so several seeds are tried for each tag to
        // reach different outcomes.
        for (uint64_t seed : {1, 2, 3, 4, 5, 6}) {
            ChainFixture f(StraightLevel(), seed);
            auto seg = f.Segment({T::Sphere1, T::Sphere2, T::Sphere2, T::Pusher}, 10, 0);
            auto& bolt = f.scene().CreateObject("bolt");
            bolt.SetTag(tag);
            seg[1]->OnTriggerEnter(bolt.AddComponent<engine::SphereCollider>());
            for (int c = 0; c < SphereKinds::NUM_COLORS; ++c) {
                int live = 0;
                // The recount covers only the hand-placed balls, so it can equal the census only
                // while no others are in the chain. No frame is stepped here, which keeps the
                // spawner from adding any.
                for (Sphere* s : seg)
                    live += s->type == T::Hidden ? s->hiddenType == SphereKinds::ColorType(c) : s->type == SphereKinds::ColorType(c);
                EXPECT_EQ(SphereController::CensusCount(SphereKinds::ColorType(c)), live)
                    << tag << " seed " << seed << " colour " << c << " ball now " << ToString(seg[1]->type);
            }
        }
    }
}

TEST(EndOfPath, BonusPointsEveryTwoUnitsToTheEnd) {
    struct Case {
        float fromEnd;
        size_t points;
    };
    // The first point is at the ball itself and the others follow every 2 units while path
    // remains: 5.0 gives points at 0, 2 and 4, so 3, and 9.3 gives 0 to 8, so 5.
    for (Case c : {Case{1.5f, 1}, Case{5.0f, 3}, Case{9.3f, 5}}) {
        ChainFixture f(StraightLevel());
        f.ctl().StopAllRoutines();  // the spawner has sent its last wave: only the hand-placed ball is left
        f.ctl().completeSpawning = true;
        f.StepSeconds(3.6f);
        float len = GetDistanceToEnd(f.wp(), 0);
        auto seg = f.Segment({T::Sphere1}, len - c.fromEnd, 0);
        float now = engine::Time::now();
        // With spawning complete, destroying the only ball empties the chain and starts the
        // ending. Completion is due 0.2 s per point plus 1 s later, so 1.6 s for three points.
        seg[0]->MyDestroy();
        EXPECT_NEAR(f.flow->completeTime, now + 1.0f + 0.2f * c.points, 1e-4f) << c.fromEnd;
        // Stops 0.1 s after the last point is due, when every bonus has appeared but completion is
        // still 0.9 s away.
        f.StepSeconds(0.2f * c.points + 0.1f);
        ASSERT_EQ(f.flow->bonuses.size(), c.points) << c.fromEnd;
        for (size_t i = 1; i < c.points; ++i) {
            float step = f.flow->bonuses[i].position.x - f.flow->bonuses[i - 1].position.x;
            EXPECT_GT(step, 1.8f);
            EXPECT_LE(step, 2.0f + 1e-4f);
        }
        EXPECT_LT(f.flow->completedAt, 0);
        f.StepSeconds(1.0f);
        EXPECT_NEAR(f.flow->completedAt, f.flow->completeTime, 1.0f / 60 + 1e-4f);
        EXPECT_EQ(f.score->score, int(1000 * c.points));
    }
}

TEST(EndOfPath, KhoangCachLoRoundsToTwoDecimalsHalvesToEven) {
    ChainFixture f(StraightLevel());
    auto seg = f.Segment({T::Sphere1}, 3, 0);
    // 0.125 and 0.375 are exact in binary, so they are true halves: the first goes down to the
    // even 12 hundredths, the second up to the even 38. Rounding halves up would give 0.13 for the
    // first.
    for (auto [len, want] : {std::pair{3.14159f, 3.14f}, std::pair{0.125f, 0.12f}, std::pair{0.375f, 0.38f}}) {
        // Replaces the path with a single straight line of length len, so the value to be rounded
        // is known exactly.
        Paths::instance->waypoints[0] = {{0, 0, 0}, {len, 0, 0}};
        seg[0]->pathIndex = 0;
        EXPECT_FLOAT_EQ(f.ctl().KhoangCachLo(), want) << len;
    }
}

}  // namespace
