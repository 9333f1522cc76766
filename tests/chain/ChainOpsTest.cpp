/*
 * Drives a path controller directly and checks gap settling, pausing of waves, group removal and
 * insertion by list index. Most tests place a segment by hand, call the controller, then read the
 * balls together with the static counters and play state. Each test case builds its own fixture,
 * whose constructor sets the boss counter back to 0.
 */
#include "ChainFixture.h"

namespace {

using T = Type;

// The front part of a broken chain waits when the colours at the gap differ and rolls back when
// they are equal; a pusher or multi-colour ball at the gap always rolls it back.
TEST(ChainOps, GapRollsBackOnlyWhenItsSidesCanMeet) {
    struct Case {
        T frontTail, rearHead;
        bool rollsBack;
    };
    for (Case c : {Case{T::Sphere1, T::Sphere2, false}, Case{T::Sphere1, T::Sphere1, true}, Case{T::Sphere1, T::Pusher, true},
                   Case{T::Sphere1, T::MultiColor, true}, Case{T::MultiColor, T::Sphere2, true}}) {
        ChainFixture f(StraightLevel());
        // With its head at 14 the front tail stands at 13.48, which leaves 1.48 to the rear head
        // at 12, far more than the 0.52 between linked balls.
        auto front = f.Segment({T::Sphere3, c.frontTail}, 14, 0.5f);
        f.Segment({c.rearHead, T::Sphere4}, 12, 0.5f);
        f.ctl().ArrangeSpheres(false);
        for (Sphere* s : front) {
            EXPECT_EQ(s->direction(), c.rollsBack ? -1 : 1) << ToString(c.frontTail) << "|" << ToString(c.rearHead);
            // A waiting front part stops but keeps direction 1, so speed and direction are both
            // checked, on each of its balls.
            EXPECT_FLOAT_EQ(s->speed, c.rollsBack ? Sphere::REVERSE_SPEED : 0.f) << ToString(c.rearHead);
        }
        EXPECT_EQ(GameState::IsReversing(), c.rollsBack);
    }
}

TEST(ChainOps, APauseTakenDuringAPauseEndsWithTheFirstAndHoldsBackTheNextWave) {
    Attacks level = StraightLevel();
    level.attacks = {Attack{"1 2 3"}};
    ChainFixture f(level);
    SphereController::Pause();
    f.StepSeconds(2);
    SphereController::Pause();  // ends at 7 s for the spawner, but the flag clears at 5 s
    f.StepSeconds(3.05f);
    EXPECT_FALSE(SphereController::isPausing);
    EXPECT_TRUE(f.ctl().spheres.empty()) << "the first wave waits out the latest pause";
    // This brings the clock to 7.05 s, just past the second pause's end at 2 + 5 s.
    f.StepSeconds(2.0f);
    EXPECT_FALSE(f.ctl().spheres.empty());
}

TEST(ChainOps, AGroupEndingInABlackBallLowersTheBossCounter) {
    ChainFixture f(StraightLevel());
    SphereController::a = 5;
    auto seg = f.Segment({T::Sphere2, T::Black, T::Black, T::Black, T::Sphere3, T::Pusher}, 10, 0);
    f.ctl().OnListSpheresChanged(*seg[2], 3);
    // The group of three black balls takes off 1, not 3.
    EXPECT_EQ(SphereController::a, 4);
    EXPECT_EQ(f.score->score, 156);
    EXPECT_EQ(SphereController::CensusCount(T::Black), 0);
}

TEST(ChainOps, InsertKeepsTheCensusAndTheMultiColourList) {
    ChainFixture f(StraightLevel());
    f.Segment({T::Sphere2, T::Sphere3, T::Pusher}, 10, 0);
    Sphere& multi = SphereController::Spawn(T::MultiColor);
    f.ctl().Insert(multi, 1);
    Sphere& red = SphereController::Spawn(T::Sphere5);
    f.ctl().Insert(red, 1);
    // Both balls went in at index 1, so the later one moved the multi-colour ball back to 2.
    EXPECT_EQ(f.ctl().At(1), &red);
    EXPECT_EQ(f.ctl().At(2), &multi);
    EXPECT_EQ(SphereController::CensusCount(T::Sphere5), 1);
    ASSERT_EQ(f.ctl().listMultiColors.size(), 1u);
    red.MyDestroy();
    multi.MyDestroy();
    EXPECT_EQ(SphereController::CensusCount(T::Sphere5), 0);
    EXPECT_TRUE(f.ctl().listMultiColors.empty());
    EXPECT_EQ(f.ctl().Count(), 3);
}

}  // namespace
