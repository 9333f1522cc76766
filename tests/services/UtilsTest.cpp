/*
 * Checks the general helpers of the services: delayed tasks, repeated spawning, weighted choice,
 * 2D geometry, transform shortcuts, child lists and the objects that live across scenes. Behaviour
 * over time is tested by stepping a HeadlessWorld and counting what ran, and the pure functions by
 * direct calls with known results. Timer::behaviour, the instance references, the currency events
 * and the link opener are static, so ServicesFixture or the test itself has to reset what it
 * changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "meta/progress/CPlayerPrefs.h"
#include "meta/progress/CurrencyController.h"
#include "services/CBehaviour.h"
#include "services/CUtils.h"
#include "services/DonotDestroyOnLoad.h"
#include "services/InstantiateObject.h"
#include "services/JobWorker.h"
#include "services/PluginExtension.h"
#include "services/Timer.h"
#include "engine/time/Time.h"
#include "ServicesFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// An empty component that serves only as the owner of a task.
struct Owner : engine::Component {};

// Schedules its tasks from inside a frame, as game code does, and notes the frames they run in.
struct Scheduler : engine::Component {
    // Appended as the tasks run, so the order is the order of execution.
    std::vector<std::pair<float, int64_t>> ran;   // (delay, frame)
    void Update() override {
        // Schedules in one frame only; without this test every Update would add two more tasks.
        if (engine::Time::frameCount() != 2) return;
        for (float d : {0.f, 0.5f})
            Timer::Schedule(*this, d, [this, d] { ran.push_back({d, engine::Time::frameCount()}); });
    }
};

}  // namespace

using TimerTest = ServicesFixture;

// Frames count from 0, so Step(3) ends with frame 2, the one that schedules. The zero delay then
// runs in frame 3, and 0.5 s, which is 30 frames, in frame 32.
TEST_F(TimerTest, ZeroDelayRunsNextFrameAndDelaysCountGameTime) {
    auto& s = w.scene.CreateObject("owner").AddComponent<Scheduler>();
    w.Step(3);
    EXPECT_EQ(Timer::behaviour.get(), &s);
    EXPECT_TRUE(s.ran.empty()) << "never in the frame that scheduled it";
    w.Step(60);
    using Run = std::pair<float, int64_t>;
    EXPECT_EQ(s.ran, (std::vector<Run>{{0.f, 3}, {0.5f, 32}})) << "each task once: next frame, and 30 frames later";
}

// The task is due after about 12 frames but its owner goes after 3. The 30 further frames pass the
// due time, so a task that had outlived its owner would show in the counter.
TEST_F(TimerTest, TaskDiesWithItsComponent) {
    auto& obj = w.scene.CreateObject("owner");
    auto& owner = obj.AddComponent<Owner>();
    int ran = 0;
    Timer::Schedule(owner, 0.2f, [&] { ++ran; });
    w.Step(3);
    engine::Destroy(obj);
    w.Step(30);
    EXPECT_EQ(ran, 0);
    // The reference to the last scheduling component must read as empty once that component is
    // gone.
    EXPECT_FALSE(Timer::behaviour);
}

namespace {

struct SpawnCase {
    // Becomes the suffix of the test name, so it may hold only letters, digits and underscores.
    const char* name;
    // infinity and numRepeat count only when repeat is set: the case "once" has infinity on and
    // still makes one copy.
    bool repeat, infinity;
    int numRepeat;
    float gapTime;
    int expected;   // copies after 3 s
};

}  // namespace

// ServicesFixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base. The fixture also serves a plain TEST_F, which
// must not call GetParam.
class InstantiateObjectTest : public ServicesFixture, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(InstantiateObjectTest, MakesTheExpectedNumberOfCopies) {
    const SpawnCase c = GetParam();
    auto& host = w.scene.CreateObject("spawner");
    // Position and scale differ from the defaults, so the checks can tell what a copy takes from
    // its host: the world position, but not the scale, as its local scale stays 1.
    host.transform().SetPosition({1, 2, 3});
    host.transform().SetLocalScale({2, 2, 2});
    auto& spawner = host.AddComponent<InstantiateObject>();
    // A name and a function that makes the object, called with the scene for each copy.
    spawner.gameObj = {"coin", [](engine::Scene& s) -> GameObject& { return s.CreateObject("coin"); }};
    spawner.delayTime = 0.1f;
    spawner.repeat = c.repeat;
    spawner.infinity = c.infinity;
    spawner.numRepeat = c.numRepeat;
    spawner.gapTime = c.gapTime;
    ::testing::internal::CaptureStderr();
    w.StepSeconds(3);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(spawner.spawned(), c.expected);
    EXPECT_EQ(host.transform().childCount(), c.expected);
    // GetChild(0) needs a child, and the case without a gap makes none.
    if (c.expected > 0) {
        auto& copy = host.transform().GetChild(0)->gameObject();
        EXPECT_EQ(copy.transform().position(), (Vector3{1, 2, 3}));
        EXPECT_EQ(copy.transform().localScale(), (Vector3{1, 1, 1}));
    }
    if (c.repeat && c.gapTime == 0) {
        EXPECT_NE(err.find("You must set gap time between each repeat."), std::string::npos);
    }
}

// With a delay of 0.1 s and a gap of 0.5 s, "forever" spawns at 0.1, 0.6, 1.1, 1.6, 2.1 and 2.6 s,
// six copies before 3 s. numRepeat counts the repeats after the first copy, so 2 gives 3. A repeat
// without a gap is refused with a message and spawns nothing.
INSTANTIATE_TEST_SUITE_P(Spawner, InstantiateObjectTest,
                         ::testing::Values(SpawnCase{"once", false, true, 0, 0, 1},
                                           SpawnCase{"twoRepeats", true, false, 2, 0.5f, 3},
                                           SpawnCase{"forever", true, true, 0, 0.5f, 6},
                                           SpawnCase{"noGap", true, false, 2, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstantiateObjectTest, UnparentedCopiesStandAlone) {
    auto& host = w.scene.CreateObject("spawner");
    auto& spawner = host.AddComponent<InstantiateObject>();
    spawner.gameObj = {"coin", [](engine::Scene& s) -> GameObject& { return s.CreateObject("coin"); }};
    // The copy then becomes a root object, so it is looked up by name instead of through the host.
    spawner.isChild = false;
    w.Step(2);
    GameObject* coin = w.scene.Find("coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->transform().parent(), nullptr);
}

// The fixed seed makes the run repeatable. Indexes with zero weight are never picked while another
// has weight, and an empty list gives -1.
TEST(CUtilsRandom, WeightedChoiceFollowsTheWalk) {
    engine::Random::Seed(7);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(CUtils::ChooseRandomWithProbs({0, 0, 1}), 2);
        EXPECT_EQ(CUtils::ChooseRandomWithProbs({0, 0, 0}), 2) << "no weight: the last index";
        EXPECT_EQ(CUtils::ChooseRandomWithProbs({1, 0}), 0);
    }
    EXPECT_EQ(CUtils::ChooseRandomWithProbs({}), -1);
    int ones = 0;
    // Adds the chosen index, 0 or 1, so the sum counts the picks of index 1. Its share should be 3
    // / (1 + 3) = 0.75; the tolerance of 0.03 is over four standard deviations for 4000 draws.
    for (int i = 0; i < 4000; ++i) ones += CUtils::ChooseRandomWithProbs({1, 3});
    EXPECT_NEAR(ones / 4000.0, 0.75, 0.03);
    EXPECT_THROW(CUtils::GetRandom(std::vector<int>{}), std::invalid_argument);
    EXPECT_EQ(CUtils::GetRandom(std::vector<int>{5}), 5);
}

TEST(CUtilsGeometry, MiddlePointAndLookAt) {
    // The result is the midpoint moved by the given distance along the left-hand normal: going
    // along +x the offset is +y, going along +y it is -x.
    EXPECT_EQ(CUtils::GetMiddlePoint({0, 0, 0}, {2, 0, 0}, 1), (Vector3{1, 1, 0}));
    EXPECT_EQ(CUtils::GetMiddlePoint({0, 0, 0}, {0, 4, 0}, 2), (Vector3{-2, 2, 0}));
    EXPECT_EQ(CUtils::GetMiddlePoint({1, 1, 0}, {1, 1, 0}, 2), (Vector3{1, 1, 0})) << "no direction, no offset";

    HeadlessWorld w;
    auto& t = w.scene.CreateObject("pusher").transform();
    t.SetPosition({1, 1, 0});
    // LookAt2D turns the up axis towards the target, not the right axis. The optional angle is
    // added counterclockwise, so 90 turns (-1, 0) into (0, -1).
    PluginExtension::LookAt2D(t, Vector3{1, 5, 0});
    EXPECT_EQ(t.up(), (Vector3{0, 1, 0}));
    PluginExtension::LookAt2D(t, Vector3{-3, 1, 0});
    EXPECT_EQ(t.up(), (Vector3{-1, 0, 0}));
    PluginExtension::LookAt2D(t, Vector3{-3, 1, 0}, 90);
    EXPECT_EQ(t.up(), (Vector3{0, -1, 0}));
}

TEST(PluginExtensionTest, ShortcutsTouchOneComponent) {
    HeadlessWorld w;
    auto& parent = w.scene.CreateObject("p").transform();
    parent.SetPosition({10, 0, 0});
    auto& t = w.scene.CreateObject("c", &parent).transform();
    t.SetLocalPosition({1, 2, 3});
    // SetX works in world space: with the parent at x = 10, world 4 is local -6. The other two
    // components stay as they were.
    PluginExtension::SetX(t, 4);
    EXPECT_EQ(t.localPosition(), (Vector3{-6, 2, 3}));
    PluginExtension::MoveLocalXYZ(t, 1, 1, 1);
    PluginExtension::SetLocalZ(t, 0);
    EXPECT_EQ(t.localPosition(), (Vector3{-5, 3, 0}));
    // The z of 9 is ignored and the object keeps its own world z of 0.
    PluginExtension::SetPosition2D(t, {0, 0, 9});
    EXPECT_EQ(t.position(), (Vector3{0, 0, 0}));
    PluginExtension::SetLocalScaleY(t, 3);
    EXPECT_EQ(t.localScale(), (Vector3{1, 3, 1}));
    int calls = 0;
    // A negative count runs nothing, so the total of 3 comes from the second call alone.
    PluginExtension::Times(-1, [&] { ++calls; });
    PluginExtension::Times(3, [&] { ++calls; });
    EXPECT_EQ(calls, 3);
    for (int i = 0; i < 100; ++i) {
        // The result lies within 20 percent of the value on either side, so for -10 the bounds are
        // -12 and -8; a negative base must not upset the range.
        float d = PluginExtension::DeltaPercent(-10, 0.2f);
        EXPECT_GE(d, -12.f);
        EXPECT_LE(d, -8.f);
    }
}

TEST(CUtilsChildren, ActiveChildrenOnly) {
    HeadlessWorld w;
    auto& parent = w.scene.CreateObject("p").transform();
    w.scene.CreateObject("a", &parent);
    w.scene.CreateObject("b", &parent).SetActive(false);
    EXPECT_EQ(CUtils::GetChildren(parent).size(), 2u);
    ASSERT_EQ(CUtils::GetActiveChildren(parent).size(), 1u);
    EXPECT_EQ(CUtils::GetActiveChildren(parent)[0]->gameObject().name(), "a");
    // A null argument is accepted and does nothing.
    CBehaviour::DestroyIfExist(nullptr);
    CBehaviour::DestroyIfExist(parent.GetChild(0));
    // The destroyed child is counted as gone after a frame.
    w.Step();
    EXPECT_EQ(parent.childCount(), 1);
}

using ServiceObjectTest = ServicesFixture;

// The first component claims the instance and makes its object persistent. The second finds it
// taken, leaves the instance alone and removes its own object within the next frame.
TEST_F(ServiceObjectTest, FirstKeeperSurvivesLaterOnesDestroyThemselves) {
    auto& first = w.scene.CreateObject("services");
    first.AddComponent<DonotDestroyOnLoad>();
    auto& second = w.scene.CreateObject("services copy");
    second.AddComponent<DonotDestroyOnLoad>();
    EXPECT_TRUE(first.persistent());
    EXPECT_FALSE(second.persistent());
    w.Step();
    EXPECT_EQ(w.scene.Find("services copy"), nullptr);
    EXPECT_EQ(&DonotDestroyOnLoad::instance->gameObject(), &first);
}

// The score adds up credits only: the 5 before the first frame is missed, 5 + 7 gives 12, and the
// debit of 3 takes nothing away.
TEST_F(ServiceObjectTest, JobWorkerTotalsCreditedRubiesAndRatingNotifies) {
    auto& worker = w.scene.CreateObject("services").AddComponent<JobWorker>();
    EXPECT_EQ(JobWorker::instance.get(), &worker);
    CurrencyController::CreditBalance(5);
    EXPECT_EQ(CUtils::GetLeaderboardScore(), 0) << "subscribed before the first frame, not at creation";
    w.Step();
    CurrencyController::CreditBalance(5);
    CurrencyController::CreditBalance(7);
    CurrencyController::DebitBalance(3);
    EXPECT_EQ(CUtils::GetLeaderboardScore(), 12);

    int links = 0;
    std::vector<std::string> opened;
    worker.onLink2Store.Subscribe([&] { ++links; });
    // Stands in for the real opener, so no browser starts. The function refers to a local vector,
    // so it is taken out again as soon as RateGame has returned.
    CUtils::SetLinkOpener([&](const std::string& url) { opened.push_back(url); });
    CUtils::RateGame();
    CUtils::SetLinkOpener({});
    EXPECT_EQ(links, 1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], CUtils::StoreLink());
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
    EXPECT_TRUE(CUtils::IsGameRated());

    // The currency event is static and outlives the worker, so the worker has to unsubscribe when
    // destroyed or a later credit would still reach it.
    engine::Destroy(worker.gameObject());
    w.Step();
    CurrencyController::CreditBalance(100);
    EXPECT_EQ(CUtils::GetLeaderboardScore(), 12) << "a destroyed worker has unsubscribed";
}
