#pragma once
// A fresh headless world for one test: clocks, input and the generator reset, one empty scene.
//
//   HeadlessWorld w;
//   auto& obj = w.scene.CreateObject("ball");
//   w.Step(10);
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"

struct HeadlessWorldReset {
    explicit HeadlessWorldReset(uint64_t seed) {
        engine::SceneManager::Shutdown();
        engine::Time::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::Random::Seed(seed);
        engine::Screen::Set(720, 1280, 1);
    }
};

class HeadlessWorld : private HeadlessWorldReset {
public:
    explicit HeadlessWorld(uint64_t seed = 1) : HeadlessWorldReset(seed) {}

    engine::Scene scene;

    void Step(int frames = 1) { scene.StepFrames(frames); }
    /// Steps until `seconds` of game time have passed.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.f + 0.5f)); }
    /// Feeds a click (press and release) at a screen point, taking two frames.
    void Click(engine::Vector2 p) {
        engine::Input::PointerDown(p);
        engine::Input::BeginFrame();
        Step();
        engine::Input::PointerUp(p);
        engine::Input::BeginFrame();
        Step();
        engine::Input::BeginFrame();
    }
};
