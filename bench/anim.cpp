// One logic frame of a scene full of animators and skeletons (dialogs, compliments, pushers'
// wheels, bosses and turrets all step in the animation phase).
#include <benchmark/benchmark.h>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"

// Times one Scene::Step with 100 or 1000 components of a single kind, each on its own object. Both
// benchmarks reset the shared clock, build the scene outside the timed loop and then step that
// same scene over and over, so state carries on from frame to frame. Items are iterations times
// components, which makes the rates of the two sizes comparable.
static void BM_AnimatorFrame(benchmark::State& state) {
    engine::Time::Reset();
    engine::Scene scene;
    const int n = static_cast<int>(state.range(0));
    float sink = 0;
    for (int i = 0; i < n; ++i) {
        auto& a = scene.CreateObject("a").AddComponent<engine::Animator>();
        // The callbacks add to sink, which DoNotOptimize reads at the end, so their work can't be
        // dropped as having no effect.
        a.AddState("Idle", 0.5f, [&sink](float t) { sink += t; }, true);
        a.AddState("Show", 0.3f, [&sink](float t) { sink += t; });
        a.AddTransition(engine::Animator::OnTrigger("Idle", "show", "Show"));
        a.AddTransition(engine::Animator::AfterExit("Show", "Idle"));
        a.SetBool("flag", true);
    }
    int frame = 0;
    for (auto _ : state) {
        // Every 30th frame sends all animators to Show, so transitions are measured as well as
        // steady playing. The search for the animators is inside the timed loop and counts toward
        // the result.
        if (++frame % 30 == 0)
            for (auto* a : scene.FindObjectsOfType<engine::Animator>()) a->SetTrigger("show");
        scene.Step();
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AnimatorFrame)->Arg(100)->Arg(1000);

static void BM_SkeletonFrame(benchmark::State& state) {
    engine::Time::Reset();
    engine::Scene scene;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto& s = scene.CreateObject("boss").AddComponent<engine::SkeletonAnimation>();
        s.RegisterAnimation("idle", 1.f);
        s.RegisterAnimation("shoot", 0.4f);
        // Track 0 loops idle while track 1 starts with a single shoot and has a looping idle
        // queued behind it, so each skeleton has two tracks to step.
        s.SetAnimation(0, "idle", true);
        s.SetAnimation(1, "shoot", false);
        s.AddAnimation(1, "idle", true, 0);
    }
    for (auto _ : state) scene.Step();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SkeletonFrame)->Arg(100)->Arg(1000);
BENCHMARK_MAIN();
