// One logic frame of the engine under load: moving trigger spheres (contacts included) and
// active tweens. Contact finding should grow no worse than n log n: compare the 1000-volume
// figure with the 250-volume one (at most 5x).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// Keeps its object inside a square field by reflecting its body's velocity at the walls.
struct Bounce : Component {
    float half = 1;
    Rigidbody* body = nullptr;
    void Update() override {
        Vector3 p = transform().position();
        if ((p.x < -half && body->velocity.x < 0) || (p.x > half && body->velocity.x > 0)) body->velocity.x = -body->velocity.x;
        if ((p.y < -half && body->velocity.y < 0) || (p.y > half && body->velocity.y > 0)) body->velocity.y = -body->velocity.y;
    }
};

struct Counter : Component {
    long long* enters = nullptr;
    void OnTriggerEnter(Collider&) override { ++*enters; }
};

// Balls of diameter 0.52 at a constant density (about two per square unit), so the number of
// touching pairs grows with n, not with n squared.
std::unique_ptr<Scene> SpheresScene(int n, long long* enters) {
    Time::Reset();
    Input::Reset();
    Random::Seed(7);
    auto scene = std::make_unique<Scene>();
    const float half = std::sqrt(n / 2.0f) * 0.5f;
    for (int i = 0; i < n; ++i) {
        GameObject& o = scene->CreateObject("ball");
        o.SetTag("Sphere");
        o.transform().SetPosition({Random::Range(-half, half), Random::Range(-half, half), 0});
        auto& c = o.AddComponent<SphereCollider>();
        c.radius = 0.26f;
        auto& b = o.AddComponent<Rigidbody>();
        b.velocity = {Random::Range(-1.5f, 1.5f), Random::Range(-1.5f, 1.5f), 0};
        auto& bounce = o.AddComponent<Bounce>();
        bounce.half = half;
        bounce.body = &b;
        o.AddComponent<Counter>().enters = enters;
    }
    scene->StepFrames(3);
    return scene;
}

void BM_FrameMovingSpheres(benchmark::State& state) {
    long long enters = 0;
    auto scene = SpheresScene(static_cast<int>(state.range(0)), &enters);
    enters = 0;
    for (auto _ : state) scene->Step();
    state.counters["contacts"] = static_cast<double>(scene->physics().contactCount());
    state.counters["enters/frame"] = benchmark::Counter(static_cast<double>(enters) / state.iterations());
}
BENCHMARK(BM_FrameMovingSpheres)->Arg(250)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Contact finding alone, after the bodies moved one frame.
void BM_FindContacts(benchmark::State& state) {
    long long enters = 0;
    auto scene = SpheresScene(static_cast<int>(state.range(0)), &enters);
    auto bouncers = scene->FindObjectsOfType<Bounce>();
    for (auto _ : state) {
        state.PauseTiming();
        for (Bounce* b : bouncers) b->Update();
        scene->physics().MoveBodies(*scene, Time::deltaTime());
        state.ResumeTiming();
        scene->physics().FindContacts(*scene);
    }
    state.counters["contacts"] = static_cast<double>(scene->physics().contactCount());
}
BENCHMARK(BM_FindContacts)->Arg(250)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FrameTweens(benchmark::State& state) {
    Time::Reset();
    Scene scene;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject& o = scene.CreateObject("mover");
        const float x = static_cast<float>(i % 40) * 0.2f;
        Tweens::Move(o, {x, 5, 0}, 2.0f).SetEase(Ease::InOutQuad).SetLoops(-1);
    }
    scene.Step();
    for (auto _ : state) scene.Step();
    state.counters["tweens"] = static_cast<double>(scene.tweens().activeCount());
}
BENCHMARK(BM_FrameTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A held, moving pointer over a screen of 40 UI elements while 1000 plain objects live in the
// scene: the routing cost of one frame plus one "is the pointer over the UI" query. Argument 0
// is the same frame with the pointer idle, the baseline to subtract.
void BM_PointerRouting(benchmark::State& state) {
    Time::Reset();
    Input::Reset();
    EventSystem::Reset();
    Screen::Set(720, 1280, 1);
    Scene scene;
    for (int i = 0; i < 1000; ++i) scene.CreateObject("ball").AddComponent<Rigidbody>();
    auto& canvas = scene.CreateObject("canvas").AddComponent<Canvas>();
    for (int i = 0; i < 40; ++i) {
        GameObject& o = scene.CreateObject("button", &canvas.transform());
        auto& img = o.AddComponent<Image>();
        img.rectTransform().SetSizeDelta({120, 60});
        img.rectTransform().SetAnchoredPosition({static_cast<float>(i % 5) * 130 - 260, static_cast<float>(i / 5) * 70 - 250});
        o.AddComponent<Button>();
    }
    if (state.range(0)) Input::PointerDown({100, 100});
    float x = 0;
    bool over = false;
    for (auto _ : state) {
        x = x > 700 ? 0 : x + 3;
        if (state.range(0)) Input::PointerMove({x, 640});
        Input::BeginFrame();
        scene.Step();
        if (state.range(0)) over = over != EventSystem::IsPointerOverUI();
    }
    benchmark::DoNotOptimize(over);
}
BENCHMARK(BM_PointerRouting)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
