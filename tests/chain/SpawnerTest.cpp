#include "ChainFixture.h"

#include "engine/core/Random.h"

namespace {

std::vector<Type> Types(SphereController& c) {
    std::vector<Type> out;
    for (auto& s : c.spheres) out.push_back(s->type);
    return out;
}

TEST(Spawner, ListedWaveFollowsTheGrammarAndEndsWithAPusher) {
    Attacks level = StraightLevel();
    level.attacks = {Attack{"1 2  3 h a g b ni2 i1"}};
    ChainFixture f(level);
    f.StepSeconds(3.4f);
    EXPECT_TRUE(f.ctl().spheres.empty());  // half a second, the trace, three seconds
    f.StepSeconds(6);
    auto t = Types(f.ctl());
    ASSERT_EQ(t.size(), 11u);
    EXPECT_EQ(t[0], Type::Sphere1);
    EXPECT_EQ(t[1], Type::Sphere2);
    EXPECT_TRUE(SphereKinds::IsColor(t[2]));
    EXPECT_EQ(t[3], Type::Sphere3);
    EXPECT_EQ(t[4], Type::Hidden);
    EXPECT_EQ(t[5], Type::BombTime);
    EXPECT_EQ(t[6], Type::Ghost);
    EXPECT_EQ(t[7], Type::Black);
    EXPECT_TRUE(SphereKinds::IsColor(t[8]));
    EXPECT_EQ(f.ctl().At(8)->iceLayer, 2);
    EXPECT_EQ(f.ctl().At(9)->iceLayer, 1);
    EXPECT_EQ(t[10], Type::Pusher);
    EXPECT_TRUE(f.ctl().completeSpawning);
    // One linked segment, 0.52 apart, its head eased toward the level speed.
    for (int i = 1; i < 11; ++i) EXPECT_EQ(f.ctl().At(i)->leader(), f.ctl().At(i - 1));
    EXPECT_LT(f.ctl().At(0)->speed, 4.0f);
    EXPECT_EQ(f.ctl().listPushers.size(), 1u);
}

TEST(Spawner, RandomWavePlacesSpecialsBehindItsLeaderOnly) {
    struct Case {
        int from, to, hidden, black, ghost;
        int balls;  // coloured balls expected, pusher not counted
    };
    for (Case c : {Case{1, 1, 3, 3, 3, 1}, Case{5, 5, 2, 2, 2, 5}, Case{6, 6, 1, 1, 1, 6}}) {
        Attacks level = StraightLevel();
        level.attacks = {Attack{"", c.from, c.to, 0, c.hidden, c.black, c.ghost}};
        ChainFixture f(level);
        f.StepSeconds(10);
        auto t = Types(f.ctl());
        ASSERT_EQ(int(t.size()), c.balls + 1) << c.balls;
        EXPECT_EQ(t.back(), Type::Pusher);
        EXPECT_TRUE(SphereKinds::IsColor(t[0]));
        int hidden = 0, black = 0, ghost = 0;
        for (int i = 1; i < c.balls; ++i) {
            hidden += t[i] == Type::Hidden;
            black += t[i] == Type::Black;
            ghost += t[i] == Type::Ghost;
        }
        int room = c.balls - 1;
        EXPECT_EQ(hidden, std::min(c.hidden, room));
        EXPECT_EQ(black, std::min(c.black, room - hidden));
        EXPECT_EQ(ghost, std::min(c.ghost, room - hidden - black));
    }
}

TEST(Spawner, GeneratorNeverRunsLongerThanAllowed) {
    for (int maxSame : {1, 2, 4}) {
        ChainFixture f(StraightLevel());
        SphereController::attacks.colorBall = 5;
        SphereController::attacks.maxSameBalls = maxSame;
        SphereController::attacks.sameBallCoef = 400;
        int run = 0, longest = 0, prev = -1, repeats = 0;
        for (int i = 0; i < 5000; ++i) {
            int c = SphereController::GetNormalRandom();
            ASSERT_GE(c, 0);
            ASSERT_LT(c, 5);
            run = c == prev ? run + 1 : 1;
            repeats += c == prev;
            longest = std::max(longest, run);
            prev = c;
        }
        EXPECT_EQ(longest, maxSame);
        if (maxSame == 4) {
            EXPECT_GT(repeats, 2000);  // weight 400 against 4 × 100
        }
    }
}

TEST(Spawner, CensusCountsHiddenBallsUnderTheirColour) {
    ChainFixture f(StraightLevel());
    auto seg = f.Segment({Type::Sphere2, Type::Hidden, Type::Black, Type::Pusher}, 5, 0);
    Type hiddenColor = seg[1]->hiddenType;
    int before = SphereController::CensusCount(hiddenColor);
    EXPECT_GE(before, 1);
    EXPECT_EQ(SphereController::CensusCount(Type::Black), 0);
    EXPECT_EQ(SphereController::CensusCount(Type::Pusher), 0);
    f.ctl().RevealHiddenSphere(seg[1]);
    EXPECT_EQ(seg[1]->type, hiddenColor);
    EXPECT_EQ(SphereController::CensusCount(hiddenColor), before);
    seg[1]->MyDestroy();
    EXPECT_EQ(SphereController::CensusCount(hiddenColor), before - 1);
    SphereController::RemoveFromListTypes(Type::Sphere6);  // not held: nothing happens
}

TEST(Spawner, RandomValuesAreDrawnWithoutRepetition) {
    engine::Random::Seed(3);
    std::vector<int> arr{2, 3, 4, 5};
    auto a = SphereController::GetRandomValues(arr, 3);
    auto b = SphereController::GetRandomValues(arr, 3);
    EXPECT_EQ(a.size(), 3u);
    EXPECT_EQ(b.size(), 1u);
    EXPECT_TRUE(arr.empty());
    std::vector<int> all(a);
    all.insert(all.end(), b.begin(), b.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{2, 3, 4, 5}));
}

TEST(Spawner, SecondPathStartsFourToSevenSecondsLater) {
    Attacks level = StraightLevel(2);
    level.attacks = {Attack{"1 2 3"}};
    ChainFixture f(level);
    float first = -1, second = -1;
    for (int frame = 0; frame < 60 * 14 && second < 0; ++frame) {
        f.Step();
        if (first < 0 && !f.ctl(0).spheres.empty()) first = engine::Time::now();
        if (second < 0 && !f.ctl(1).spheres.empty()) second = engine::Time::now();
    }
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_GE(second - first, 4.0f - 0.05f);
    EXPECT_LE(second - first, 7.0f + 0.05f);
    EXPECT_FLOAT_EQ(f.ctl(0).GetSlowDownTime(), 2.5f);  // halved on two paths, short chain
}

TEST(Spawner, NoWaveStartsWhileABackwardRuns) {
    Attacks level = StraightLevel();
    level.attacks = {Attack{"1 2 3"}};
    ChainFixture f(level);
    f.StepSeconds(3.0f);
    SphereController::Backward();
    f.StepSeconds(1.0f);
    EXPECT_TRUE(f.ctl().spheres.empty());
    f.StepSeconds(2.0f);
    EXPECT_FALSE(f.ctl().spheres.empty());
}

// The last wave's last count comes while the chain is empty, so it ends without its pusher and
// no ball is left to report the clearing: the spawner reports it, with the bonus at the place
// the last ball left.
TEST(Spawner, AWaveEndingOnAnEmptyChainStillClearsThePath) {
    Attacks level = StraightLevel();
    level.attacks = {Attack{"", 1, 1}};
    ChainFixture f(level);
    for (int i = 0; i < 600 && f.ctl().spheres.empty(); ++i) f.Step();
    ASSERT_EQ(f.ctl().Count(), 1);
    ASSERT_FALSE(f.ctl().completeSpawning);
    f.ctl().At(0)->MyDestroy();
    f.Step();
    ASSERT_TRUE(f.ctl().completeSpawning);
    EXPECT_EQ(f.flow->numCompletePaths, 1);
    EXPECT_TRUE(f.flow->isWin);
    f.StepSeconds(6.5f);  // a bonus point every 2 units from near the entry, then the dialog
    EXPECT_FALSE(f.flow->bonuses.empty());
    EXPECT_EQ(f.flow->status, MainController::Status::Completed);
}

// A wave's balls are shot away as they enter, all but its pusher, while the chain's last ball
// stands far ahead at a gap. The pusher enters at the path's start on its own and rolls up to push
// the chain on; linked to that last ball, it would jump onto it and stand there for good.
TEST(Spawner, APusherLeftFarBehindTheChainRollsInAndPushesIt) {
    Attacks level = StraightLevel();
    level.attacks = {Attack{"", 2, 2}};
    ChainFixture f(level);
    auto standing = f.Segment({Type::Sphere1, Type::Sphere2}, 6, 0);
    for (int i = 0; i < 600 && f.ctl().Count() < 4; ++i) f.Step();
    ASSERT_EQ(f.ctl().Count(), 4) << "the wave's two balls are in";
    f.ctl().At(3)->MyDestroy();
    f.ctl().At(2)->MyDestroy();
    for (int i = 0; i < 60 && f.ctl().listPushers.empty(); ++i) f.Step();
    ASSERT_EQ(f.ctl().listPushers.size(), 1u);
    Sphere* pusher = f.ctl().listPushers[0].get();
    f.Step();
    EXPECT_LT(DistanceFromStart(f.wp(), pusher->position(), pusher->pathIndex), 0.1f) << "it rolls in from the start";
    const float before = standing[0]->position().x;
    f.StepSeconds(15);
    EXPECT_EQ(pusher->leader(), standing[1]);
    EXPECT_GT(standing[0]->position().x, before + 1) << "the chain moves on";
}

// A record without waves is valid (the list defaults to empty); its path is cleared as soon as
// the spawner has nothing left to send, so the level can still be won.
TEST(Spawner, APathWithoutWavesIsClearedWhenSpawningEnds) {
    Attacks level = StraightLevel();
    level.attacks.clear();
    ChainFixture f(level);
    f.StepSeconds(4);
    ASSERT_TRUE(f.ctl().completeSpawning);
    EXPECT_TRUE(f.ctl().spheres.empty());
    EXPECT_EQ(f.flow->numCompletePaths, 1);
    EXPECT_TRUE(f.flow->isWin);
}

}  // namespace
