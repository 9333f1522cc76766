#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/FrameStats.h"
#include "support/HeadlessWorld.h"

using namespace engine;

namespace {

struct Recorder : Component {
    std::vector<std::string>* log = nullptr;
    std::string id;
    void Awake() override { if (log) log->push_back(id + ".Awake"); }
    void Start() override { log->push_back(id + ".Start"); }
    void Update() override { log->push_back(id + ".Update"); }
    void LateUpdate() override { log->push_back(id + ".Late"); }
    void OnDestroy() override { log->push_back(id + ".Destroy"); }
};

struct Spawner : Component {
    std::vector<std::string>* log = nullptr;
    bool spawned = false;
    void Update() override {
        if (spawned) return;
        spawned = true;
        auto& r = gameObject().AddComponent<Recorder>();
        r.log = log;
        r.id = "child";
    }
};

}  // namespace

TEST(Core, StartRunsBeforeFirstUpdateAndNextFrameForObjectsMadeDuringAFrame) {
    std::vector<std::string> log;  // outlives the world: OnDestroy writes to it at teardown
    HeadlessWorld w;
    auto& a = w.scene.CreateObject("a").AddComponent<Recorder>();
    a.log = &log;
    a.id = "a";
    auto& s = w.scene.CreateObject("s").AddComponent<Spawner>();
    s.log = &log;
    w.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "a.Update", "a.Late"}));
    log.clear();
    w.Step();
    // The child made during frame 1 starts in frame 2, after the older components' Start pass.
    EXPECT_EQ(log, (std::vector<std::string>{"child.Start", "a.Update", "child.Update", "a.Late", "child.Late"}));
}

TEST(Core, DestroyIsDeferredToTheEndOfTheFrameAndRefsTurnNull) {
    std::vector<std::string> log;
    HeadlessWorld w;
    auto& parent = w.scene.CreateObject("parent");
    auto& child = w.scene.CreateObject("child", &parent.transform());
    auto& rc = child.AddComponent<Recorder>();
    rc.log = &log;
    rc.id = "c";
    Ref<GameObject> pr(parent), cr(child);
    Ref<Recorder> compRef(rc);
    w.Step();
    w.scene.Destroy(parent);
    EXPECT_TRUE(pr);  // still answers until the frame ends
    w.Step();
    EXPECT_FALSE(pr);
    EXPECT_FALSE(cr);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(log.back(), "c.Destroy");
}

// Destroyed objects give their place to new ones; a Ref to the old one must stay null, and a
// Ref taken from a pointer to a destroyed-but-not-yet-freed object must be null too.
TEST(Core, RefsStayNullWhenTheirPlaceIsReused) {
    HeadlessWorld w;
    std::vector<Ref<GameObject>> old;
    for (int i = 0; i < 50; ++i) old.emplace_back(w.scene.CreateObject("old"));
    for (auto& r : old) w.scene.Destroy(*r);
    GameObject* doomed = old[0].get();
    Ref<GameObject> late(doomed);
    EXPECT_TRUE(late);
    w.Step();
    std::vector<Ref<GameObject>> fresh;
    for (int i = 0; i < 50; ++i) fresh.emplace_back(w.scene.CreateObject("new"));
    for (auto& r : old) EXPECT_FALSE(r);
    EXPECT_FALSE(late);
    for (auto& r : fresh) EXPECT_EQ(r->name(), "new");
    Ref<Component> none(static_cast<Component*>(nullptr));
    EXPECT_FALSE(none);
}

TEST(Core, DelayedDestroyHappensAfterItsGameTime) {
    HeadlessWorld w;
    auto& o = w.scene.CreateObject("o");
    Ref<GameObject> r(o);
    w.scene.Destroy(o, 0.5f);
    w.Step(29);
    EXPECT_TRUE(r);
    w.Step(2);
    EXPECT_FALSE(r);
}

TEST(Core, TransformParentsConvertBetweenLocalAndWorld) {
    HeadlessWorld w;
    auto& p = w.scene.CreateObject("p");
    p.transform().SetPosition({1, 2, 0});
    p.transform().SetRotation(Quaternion::Euler(0, 0, 90));
    p.transform().SetLocalScale({2, 2, 2});
    auto& c = w.scene.CreateObject("c", &p.transform());
    c.transform().SetLocalPosition({1, 0, 0});
    EXPECT_EQ(c.transform().position(), Vector3(1, 4, 0));
    EXPECT_EQ(p.transform().InverseTransformPoint({1, 4, 0}), Vector3(1, 0, 0));
    c.transform().SetParent(nullptr);
    EXPECT_EQ(c.transform().position(), Vector3(1, 4, 0));
}

namespace {
struct Waiter : Component {
    std::vector<int64_t> frames;
    Routine Run(float delay) {
        co_await Wait(delay);
        frames.push_back(Time::frameCount());
        co_await NextFrame();
        frames.push_back(Time::frameCount());
        co_await Inner();
        frames.push_back(Time::frameCount());
    }
    Routine Inner() {
        co_await Wait(0.5f);
        frames.push_back(-Time::frameCount());
    }
};
}  // namespace

TEST(Routines, ZeroDelayResumesNextFrameAndWaitsUseGameTime) {
    HeadlessWorld w;
    auto& c = w.scene.CreateObject("o").AddComponent<Waiter>();
    w.Step();  // frame 0
    c.StartRoutine(c.Run(0));
    w.Step(40);
    ASSERT_EQ(c.frames.size(), 4u);
    EXPECT_EQ(c.frames[0], 1);     // started between frames 0 and 1: resumes in frame 1
    EXPECT_EQ(c.frames[1], 2);
    EXPECT_EQ(c.frames[2], -32);   // 0.5 s = 30 frames after frame 2
    EXPECT_EQ(c.frames[3], 32);
}

TEST(Routines, DieWithTheirComponentOrDeactivation) {
    HeadlessWorld w;
    auto& o = w.scene.CreateObject("o");
    auto& c = o.AddComponent<Waiter>();
    w.Step();
    c.StartRoutine(c.Run(1));
    o.SetActive(false);
    EXPECT_EQ(c.runningRoutines(), 0);
    o.SetActive(true);
    c.StartRoutine(c.Run(1));
    w.scene.Destroy(o);
    w.Step(100);  // must not resume into a destroyed component (ASan would catch it)
    SUCCEED();
}

TEST(Objects, ActiveInHierarchyFollowsActivationAndReparenting) {
    HeadlessWorld w;
    auto& root = w.scene.CreateObject("root");
    auto& mid = w.scene.CreateObject("mid", &root.transform());
    auto& leaf = w.scene.CreateObject("leaf", &mid.transform());
    auto& other = w.scene.CreateObject("other");
    root.SetActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    leaf.SetActive(false);
    root.SetActive(true);
    EXPECT_TRUE(mid.activeInHierarchy());
    EXPECT_FALSE(leaf.activeInHierarchy());  // its own flag still holds it
    leaf.SetActive(true);
    other.SetActive(false);
    mid.transform().SetParent(&other.transform());
    EXPECT_FALSE(mid.activeInHierarchy());
    EXPECT_FALSE(leaf.activeInHierarchy());
    mid.transform().SetParent(nullptr);
    EXPECT_TRUE(leaf.activeInHierarchy());
}

namespace {
struct Base : Component {};
struct Derived : Base {};
struct Watcher : Component {
    Ref<Base>* seen = nullptr;
    void OnDestroy() override { *seen = gameObject().GetComponent<Base>(); }
};
}  // namespace

// Typed lookups are remembered per object: every change to its components must show at once.
TEST(Objects, ComponentLookupsSeeEveryAddDestroyAndRemoval) {
    HeadlessWorld w;
    GameObject& o = w.scene.CreateObject("o");
    EXPECT_EQ(o.GetComponent<Base>(), nullptr);
    Derived& d = o.AddComponent<Derived>();
    EXPECT_EQ(o.GetComponent<Base>(), &d);
    Base& b = o.AddComponent<Base>();
    EXPECT_EQ(o.GetComponents<Base>(), (std::vector<Base*>{&d, &b}));
    w.scene.Destroy(d);  // at once no longer found, though freed only at the end of the frame
    EXPECT_EQ(o.GetComponent<Base>(), &b);
    EXPECT_EQ(o.GetComponent<Derived>(), nullptr);
    w.scene.Step();
    EXPECT_EQ(o.GetComponents<Base>(), (std::vector<Base*>{&b}));
    // An object being destroyed: each component is gone for its siblings' OnDestroy as it goes.
    Ref<Base> seen;
    o.AddComponent<Watcher>().seen = &seen;
    w.scene.Destroy(o);
    w.scene.Step();
    EXPECT_FALSE(seen);
}

TEST(FrameStatsTest, SpreadsGapsAndTheReport) {
    FrameStats s;
    s.Start(10.0);
    for (int i = 1; i <= 100; ++i) s.AddStep(i / 1000.0);  // 1 … 100 ms
    s.AddDraw(0.002, 10.5);  // the first frame: its wait is not a gap
    s.AddDraw(0.001, 10.52);
    s.AddDraw(0.003, 10.60);  // an 80 ms hitch
    for (int i = 1; i <= 490; ++i) s.AddDraw(0.001, 10.60 + i * 0.01);
    s.AddDraw(0.001, 17.50);  // a two-second one, but after the first five seconds
    EXPECT_EQ(s.stepped(), 100);
    EXPECT_EQ(s.drawn(), 494);
    EXPECT_NEAR(s.steps().p50, 50, 1e-3);
    EXPECT_NEAR(s.steps().p90, 90, 1e-3);
    EXPECT_NEAR(s.steps().p99, 99, 1e-3);
    EXPECT_NEAR(s.steps().max, 100, 1e-3);
    EXPECT_NEAR(s.firstDraw(), 500, 1e-3);
    EXPECT_NEAR(s.longestGapEarly(), 80, 1e-3);
    EXPECT_NEAR(s.longestGap(), 2000, 1e-3);
    EXPECT_NE(s.Report().find("stats: frames drawn 494\n"), std::string::npos);
    EXPECT_EQ(FrameStats().draws().max, 0);  // nothing drawn, nothing to spread
}
