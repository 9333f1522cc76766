/*
 * Drives a state machine and a skeleton's animation tracks through small amounts of time, checking
 * names, callbacks and queues in between. Two helper structs each build a headless world with one
 * component in it and record its callbacks in vectors for the tests to compare. Step counts frames
 * of 1/60 s and runs the whole world, while Advance hands seconds straight to the component.
 * States and animations have to be registered before a transition or a play call names them, since
 * unknown names throw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "support/HeadlessWorld.h"

using engine::Animator;
using engine::SkeletonAnimation;

namespace {

// The shape dialogs use: a resting "Idle", a timed "Show" entered on a trigger, back by exit time.
struct DialogAnimator {
    HeadlessWorld w;
    Animator& anim = w.scene.CreateObject("dialog").AddComponent<Animator>();
    std::vector<float> shown;
    std::vector<std::string> entered;

    DialogAnimator() {
        anim.AddState("Idle");
        anim.AddState("Show", 0.5f, [this](float t) { shown.push_back(t); });
        // No transition leads out of Hide, so a test can park the animator there.
        anim.AddState("Hide", 0.25f);
        anim.AddTransition(Animator::OnTrigger("Idle", "show", "Show"));
        anim.AddTransition(Animator::AfterExit("Show", "Idle"));
        anim.AddTransition(Animator::OnTrigger("Idle", "hide", "Hide"));
        anim.onStateChanged = [this](const std::string& s) { entered.push_back(s); };
    }
};

}  // namespace

TEST(Animator, TriggerEntersTimedStateThatReturnsByExitTime) {
    DialogAnimator d;
    EXPECT_TRUE(d.anim.IsInState("Idle"));
    d.w.Step(3);
    d.anim.SetTrigger("show");
    d.w.Step();
    EXPECT_EQ(d.anim.GetCurrentStateName(0), "Show");
    EXPECT_FALSE(d.anim.IsTriggerSet("show")) << "the transition consumes its trigger";
    // The frame that took the transition already counts towards the time in Show: 1 + 28 = 29
    // frames are about 0.483 s, just short of the exit at 0.5 s.
    d.w.Step(28);
    EXPECT_EQ(d.anim.GetCurrentStateName(), "Show");
    d.w.Step(1);   // 30 frames = 0.5 s in the state
    EXPECT_EQ(d.anim.GetCurrentStateName(), "Idle");
    // The log holds changes only; the initial Idle is not in it.
    EXPECT_EQ(d.entered, (std::vector<std::string>{"Show", "Idle"}));
    ASSERT_FALSE(d.shown.empty());
    // The first call comes after one frame in the state, so its value is already above zero but
    // still close to the start.
    EXPECT_GT(d.shown.front(), 0.f);
    EXPECT_LT(d.shown.front(), 0.1f);
    for (size_t i = 1; i < d.shown.size(); ++i) EXPECT_GE(d.shown[i], d.shown[i - 1]);
    d.w.Step(60);
    EXPECT_TRUE(d.anim.IsInState("Idle")) << "a used trigger does not fire again";
    EXPECT_EQ(d.anim.GetCurrentStateName(1), "") << "only layer 0 exists";
}

TEST(Animator, TriggerWaitsForItsSourceStateAndCanBeReset) {
    DialogAnimator d;
    d.anim.Play("Hide");
    d.anim.SetTrigger("show");
    d.w.Step(5);
    EXPECT_TRUE(d.anim.IsInState("Hide")) << "no transition from Hide on show";
    d.anim.Play("Idle");
    // Nothing consumed the trigger in Hide, so it is still set; without the reset the next step
    // would take it from Idle to Show.
    d.anim.ResetTrigger("show");
    d.w.Step(5);
    EXPECT_TRUE(d.anim.IsInState("Idle"));
    d.anim.SetTrigger("show");
    d.w.Step();
    EXPECT_TRUE(d.anim.IsInState("Show"));
}

TEST(Animator, BoolsAnyStateAndCarriedTime) {
    HeadlessWorld w;
    auto& a = w.scene.CreateObject("a").AddComponent<Animator>();
    a.AddState("Hidden").AddState("Showing", 0.1f).AddState("Shown").AddState("Hiding", 0.1f).AddState("Dead");
    a.AddTransition(Animator::OnBool("Hidden", "show", true, "Showing"));
    a.AddTransition(Animator::AfterExit("Showing", "Shown"));
    a.AddTransition(Animator::OnBool("Shown", "show", false, "Hiding"));
    a.AddTransition(Animator::AfterExit("Hiding", "Hidden"));
    // An empty source name makes the transition apply from any state.
    a.AddTransition(Animator::OnTrigger("", "die", "Dead"));

    a.SetBool("show", true);
    EXPECT_TRUE(a.GetBool("show"));
    EXPECT_FALSE(a.GetBool("unknown"));
    // Hidden is left at once, Showing uses 0.1 s, and the remaining 0.15 s is spent in Shown.
    a.Advance(0.25f);   // Hidden → Showing → Shown in one step
    EXPECT_TRUE(a.IsInState("Shown"));
    a.SetBool("show", false);
    a.Advance(0.05f);
    EXPECT_TRUE(a.IsInState("Hiding"));
    // 0.05 + 0.04 = 0.09 s is still inside the 0.1 s of Hiding; the next 0.02 s makes 0.11 s and
    // passes its end.
    a.Advance(0.04f);
    EXPECT_TRUE(a.IsInState("Hiding"));
    a.Advance(0.02f);
    EXPECT_TRUE(a.IsInState("Hidden"));

    a.SetBool("show", true);
    a.Advance(0.15f);
    EXPECT_TRUE(a.IsInState("Shown"));
    a.SetTrigger("die");
    a.Advance(0.01f);
    EXPECT_TRUE(a.IsInState("Dead"));
    a.SetTrigger("die");
    a.Advance(0.01f);
    EXPECT_TRUE(a.IsTriggerSet("die")) << "an any-state transition never re-enters the current state";

    // The trigger left over from the check above would otherwise match the any-state transition
    // and pull the animator from Showing to Dead.
    a.ResetTrigger("die");
    a.speed = 0;
    a.Play("Showing");
    // A full second is ten times the length of Showing, so the state would have ended at normal
    // speed.
    a.Advance(1.f);
    EXPECT_TRUE(a.IsInState("Showing")) << "speed 0 freezes the animator";
}

// Three mistakes throw std::invalid_argument: playing an unknown state, adding a name twice, and a
// transition to a state that does not exist.
TEST(Animator, MisuseIsRefusedWithAReason) {
    HeadlessWorld w;
    auto& a = w.scene.CreateObject("a").AddComponent<Animator>();
    a.AddState("Idle");
    EXPECT_THROW(a.Play("Missing"), std::invalid_argument);
    EXPECT_THROW(a.AddState("Idle"), std::invalid_argument);
    EXPECT_THROW(a.AddTransition(Animator::OnTrigger("Idle", "go", "Nowhere")), std::invalid_argument);
}

TEST(Animator, StopsStepWhenItsObjectIsDestroyed) {
    HeadlessWorld w;
    auto& obj = w.scene.CreateObject("a");
    int driven = 0;
    auto& a = obj.AddComponent<Animator>();
    a.AddState("Idle", 1.f, [&](float) { ++driven; }, true);
    w.Step(2);
    // The state's callback runs once per frame, so the count equals the frames in which the
    // animator was really stepped.
    EXPECT_EQ(driven, 2);
    obj.SetActive(false);
    w.Step(2);
    EXPECT_EQ(driven, 2) << "inactive objects are not animated";
    engine::Destroy(obj);
    w.Step(3);
    EXPECT_EQ(driven, 2);
}

namespace {

struct Skeleton {
    HeadlessWorld w;
    SkeletonAnimation& skel = w.scene.CreateObject("boss").AddComponent<SkeletonAnimation>();
    std::vector<std::string> log;

    Skeleton() {
        skel.RegisterAnimation("idle", 1.f);
        skel.RegisterAnimation("hit", 0.5f);
        skel.RegisterAnimation("die", 2.f);
        // Logs the track and the name together, for example "1:hit", so a completion on the wrong
        // track shows up as well.
        skel.onComplete = [this](int track, const std::string& n) { log.push_back(std::to_string(track) + ":" + n); };
    }
};

}  // namespace

TEST(SkeletonAnimation, PlayOnceThenQueuedLoop) {
    Skeleton s;
    s.skel.SetAnimation(1, "hit", false);
    // A delay of 0 means after the previous entry has ended, not at once; hit therefore stays
    // current and idle waits in the queue.
    s.skel.AddAnimation(1, "idle", true, 0);
    EXPECT_EQ(s.skel.CurrentName(1), "hit");
    EXPECT_EQ(s.skel.QueuedCount(1), 1u);
    EXPECT_EQ(s.skel.CurrentName(0), "") << "other tracks stay idle";
    // 29 frames are about 0.483 s of the 0.5 s hit; the 30th frame ends it.
    s.w.Step(29);
    EXPECT_EQ(s.skel.CurrentName(1), "hit");
    s.w.Step(1);
    EXPECT_EQ(s.skel.CurrentName(1), "idle");
    EXPECT_EQ(s.log, (std::vector<std::string>{"1:hit"}));
    // 120 frames are 2 s, two cycles of the 1 s idle, which gives the two extra log entries.
    s.w.Step(120);
    EXPECT_EQ(s.skel.CurrentName(1), "idle");
    EXPECT_EQ(s.log, (std::vector<std::string>{"1:hit", "1:idle", "1:idle"})) << "a loop completes each cycle";
    auto pose = s.skel.Pose();
    ASSERT_EQ(pose.size(), 1u);
    EXPECT_EQ(pose[0].track, 1);
    EXPECT_TRUE(pose[0].loop);
    // After two whole cycles the loop is back near its start; the tolerance of 0.02 is just over
    // one frame, 1/60 of the cycle.
    EXPECT_NEAR(pose[0].normalizedTime, 0.f, 0.02f);
}

TEST(SkeletonAnimation, PlayOnceHoldsItsLastPoseAndCompletesOnce) {
    Skeleton s;
    int entryDone = 0;
    // SetAnimation returns the new entry, whose own callback runs in addition to the one for the
    // whole skeleton.
    s.skel.SetAnimation(0, "die", false).onComplete = [&] { ++entryDone; };
    // 5 s goes far past the 2 s of die; the time stops at the end, and the second Advance must not
    // report completion again.
    s.skel.Advance(5.f);
    EXPECT_EQ(s.skel.CurrentName(0), "die");
    EXPECT_TRUE(s.skel.GetCurrent(0)->completed);
    EXPECT_FLOAT_EQ(s.skel.Pose()[0].normalizedTime, 1.f);
    s.skel.Advance(5.f);
    EXPECT_EQ(entryDone, 1);
    EXPECT_EQ(s.log, (std::vector<std::string>{"0:die"}));
}

TEST(SkeletonAnimation, QueueDelaysAndReplacement) {
    Skeleton s;
    // On an empty track a queued entry is current at once and waits its delay.
    s.skel.AddAnimation(2, "hit", false, 0.25f);
    EXPECT_EQ(s.skel.CurrentName(2), "hit");
    s.skel.Advance(0.25f);
    // The delay used up the whole 0.25 s, so the entry's own time has only now begun.
    EXPECT_FLOAT_EQ(s.skel.GetCurrent(2)->time, 0.f);
    // A positive delay counts from the previous entry's start, cutting a loop short.
    s.skel.SetAnimation(2, "idle", true);
    s.skel.AddAnimation(2, "hit", false, 0.3f);
    // The switch comes 0.3 s after idle began, although its cycle lasts 1 s; the other 0.1 s goes
    // to hit.
    s.skel.Advance(0.4f);
    EXPECT_EQ(s.skel.CurrentName(2), "hit");
    EXPECT_NEAR(s.skel.GetCurrent(2)->time, 0.1f, 1e-5f) << "left-over time carries into the next entry";
    // A negative delay starts the next entry before the previous one ends.
    s.skel.SetAnimation(2, "die", false);
    s.skel.AddAnimation(2, "idle", true, -0.5f);
    // die lasts 2 s and the delay is -0.5 s, so idle takes over at 1.5 s.
    s.skel.Advance(1.5f);
    EXPECT_EQ(s.skel.CurrentName(2), "idle");
    // SetAnimation drops the queue.
    s.skel.SetAnimation(2, "hit", false);
    s.skel.AddAnimation(2, "idle", true, 0);
    s.skel.SetAnimation(2, "die", false);
    EXPECT_EQ(s.skel.QueuedCount(2), 0u);
    EXPECT_THROW(s.skel.SetAnimation(2, "dance", true), std::invalid_argument);
}

TEST(SkeletonAnimation, CompletionCallbackMayReplaceTheTrack) {
    Skeleton s;
    // Replaces the logger set by the helper struct, so this log holds bare names without the track
    // number.
    s.skel.onComplete = [&](int track, const std::string& n) {
        s.log.push_back(n);
        if (n == "hit") {
            // Clears the tracks from inside the callback, while the skeleton is still handling the
            // entry that completed. The queued idle goes too, so it must not start after die is
            // set.
            s.skel.ClearTracks();
            s.skel.SetAnimation(track, "die", false);
        }
    };
    s.skel.SetAnimation(1, "hit", false);
    s.skel.AddAnimation(1, "idle", true, 0);
    // hit ends at frame 30, and the 10 frames left cover about 0.17 s of the 2 s die, so no second
    // completion is logged.
    s.w.Step(40);
    EXPECT_EQ(s.skel.CurrentName(1), "die");
    EXPECT_EQ(s.log, (std::vector<std::string>{"hit"}));
}
