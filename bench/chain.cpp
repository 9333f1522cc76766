// One logic frame of the play scene with long chains, and the load of a level.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/time/Time.h"
#include "game/chain/ChainTemplates.h"
#include "game/chain/Paths.h"
#include "game/chain/Sphere.h"
#include "game/level/GameState.h"
#include "game/level/LevelRecord.h"
#include "game/level/MainController.h"
#include "game/level/PlayScene.h"
#include "game/level/SphereController.h"
#include "game/shooter/PlayUtils.h"
#include "game/shooter/ScoreNumber.h"

using engine::Vector3;

namespace {

// A 60-node meander about 600 units long (room for 1000 balls): a chain this long cannot fit
// one screen anyway.
std::vector<Vector3> LongPath(float yOffset) {
    std::vector<Vector3> nodes;
    for (int i = 0; i < 60; ++i) nodes.push_back({float(i) * 9.5f, float(i % 2 ? 3 : -3) + yOffset, 0});
    return nodes;
}

// The same number of nodes wound into a spiral inside one 7.2 × 12.8 screen, as real levels are.
std::vector<Vector3> ScreenSpiral(float) {
    std::vector<Vector3> nodes;
    for (int i = 0; i < 60; ++i) {
        float t = float(i) / 59.f, ang = t * 6.283f * 3.5f, r = 3.3f * (1 - 0.8f * t);
        nodes.push_back({r * std::cos(ang), 1.75f * r * std::sin(ang), 0});
    }
    return nodes;
}

struct ChainScene {
    std::unique_ptr<engine::Scene> scene;
    std::vector<std::vector<Sphere*>> chains;

    ChainScene(int paths, int balls, std::vector<Vector3> (*path)(float) = LongPath) {
        engine::SceneManager::Shutdown();
        engine::Time::Reset();
        engine::Random::Seed(1);
        scene = std::make_unique<engine::Scene>();
        Attacks a;
        a.numPaths = paths;
        a.paths = "PathHolder";
        for (int p = 0; p < paths; ++p) a.pathNodes.push_back(path(p * 8.0f));
        auto& utils = scene->CreateObject("PlayUtils");
        RegisterChainTemplates(*scene, utils.AddComponent<PlayUtils>());
        utils.AddComponent<ScoreNumber>();
        auto& flow = scene->CreateObject("MainController").AddComponent<MainController>();
        flow.SetUp(a, 1);
        scene->Step();
        for (int p = 0; p < paths; ++p) {
            SphereController& c = *flow.sphereControllers[p];
            std::vector<Sphere*> chain;
            for (int i = 0; i < balls; ++i) {
                auto t = i + 1 == balls ? SphereKinds::Type::Pusher : SphereKinds::ColorType((i / 2) % 5);
                chain.push_back(&c.Spawn(i == 0, t));
            }
            chains.push_back(chain);
        }
        Place();  // spread out before the first contacts, not all on the path's first point
        scene->Step();
        Place();
        scene->StepFrames(10);
    }

    ~ChainScene() {
        chains.clear();
        scene.reset();
        GameState::Init();
    }

    // Puts every chain back near the end of its path, moving at the level speed.
    void Place() {
        for (auto& chain : chains) {
            SphereController& c = *chain[0]->controller;
            const Waypoints& wp = c.waypoints();
            float head = GetDistanceToEnd(wp, 0) - 5.0f;
            for (size_t i = 0; i < chain.size(); ++i) {
                int idx = 0;
                auto p = GetPosition(wp, wp[0], 0, 1, head - 0.52f * float(i), idx);
                chain[i]->SetPosition(*p);
                chain[i]->pathIndex = idx;
                chain[i]->SetSpeedAtOnce(0.5f);
                chain[i]->tweeningTo.reset();
            }
        }
    }
};

void RunFrames(benchmark::State& state, int paths, int balls, std::vector<Vector3> (*path)(float) = LongPath) {
    ChainScene cs(paths, balls, path);
    int frames = 0;
    for (auto _ : state) {
        cs.scene->Step();
        if (++frames == 300) {  // five seconds of play: back to the start before any ball falls
            state.PauseTiming();
            cs.Place();
            frames = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * paths * balls);
    state.counters["balls"] = paths * balls;
}

void BM_ChainFrame(benchmark::State& state) { RunFrames(state, 1, static_cast<int>(state.range(0))); }
BENCHMARK(BM_ChainFrame)->Arg(100)->Arg(250)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// As many balls as a screen-sized spiral holds (about 36 units of path).
void BM_ChainFrameOnScreen(benchmark::State& state) { RunFrames(state, 1, static_cast<int>(state.range(0)), ScreenSpiral); }
BENCHMARK(BM_ChainFrameOnScreen)->Arg(60)->Unit(benchmark::kMicrosecond);

void BM_ChainFrameTwoPaths(benchmark::State& state) { RunFrames(state, 2, static_cast<int>(state.range(0))); }
BENCHMARK(BM_ChainFrameTwoPaths)->Arg(150)->Unit(benchmark::kMicrosecond);

// Record parse, spline sampling, templates and the path holder of a shipped level.
void BM_LevelLoad(benchmark::State& state) {
    for (auto _ : state) {
        engine::SceneManager::Shutdown();
        engine::Time::Reset();
        auto scene = std::make_unique<engine::Scene>();
        std::string err = BuildPlayScene(*scene, 2);
        if (!err.empty()) state.SkipWithError(err.c_str());
        scene->Step();  // the controllers start: quad and path holder are built
        benchmark::DoNotOptimize(Paths::instance);
        scene.reset();
    }
}
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
