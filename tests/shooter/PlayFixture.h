/*
 * Builds a level's play scene for a test and drives it frame by frame at 60 frames a second. The
 * constructor resets the shared statics and the store first and builds the scene last; tests then
 * alternate Press or Release with Step.
 */
#pragma once
// The real play scene of a shipped level and its dialogs, headless, with a fresh preference store, and a pointer
// that presses, holds and releases at world points.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/SpriteRenderer.h"
#include "engine/storage/KeyValueStore.h"
#include "game/chain/Sphere.h"
#include "game/level/ChainServices.h"
#include "game/level/GameState.h"
#include "game/level/MainController.h"
#include "game/level/PlayScene.h"
#include "game/level/SphereController.h"
#include "game/shooter/BallShooter.h"
#include "game/shooter/PlayUtils.h"
#include "game/shooter/ScoreNumber.h"
#include "services/ads/AdsController.h"
#include "support/TestServices.h"
#include "support/HeadlessWorld.h"
#include "support/PlayDialogs.h"

class PlayFixture {
public:
    explicit PlayFixture(int level = 1, uint64_t seed = 3) : world(seed) {
        // Must come before the scene is built, so that nothing is read from an earlier test's
        // store.
        engine::SetStore(std::make_unique<engine::MemoryStore>());
        InstallTestAds();
        MainController::overnomore = 0;
        GameState::pauseGame = false;
        // Drops sounds left over from an earlier fixture.
        TakePlayedSounds();
        AddPlayDialogs(world.scene);
        message = BuildPlayScene(world.scene, level);
        EXPECT_EQ(message, "");
    }
    // Runs before world is destroyed, so tearing down the scene must not count on the memory
    // store.
    ~PlayFixture() { engine::SetStore(nullptr); }

    MainController& flow() { return *MainController::instance; }
    BallShooter& shooter() { return *BallShooter::instance; }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Opens the input frame before the world moves, so a Press made between steps reaches
            // the game in the next one.
            engine::Input::BeginFrame();
            world.Step();
        }
    }
    // Adding 0.5 before the cast rounds to the nearest frame: 0.3 s gives 18.5, cut to 18.
    void StepSeconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }

    engine::Vector2 Screen(engine::Vector3 world) { return engine::Camera::main()->WorldToScreenPoint(world); }
    void Press(engine::Vector3 at) { engine::Input::PointerDown(Screen(at)); }
    void Release(engine::Vector3 at) { engine::Input::PointerUp(Screen(at)); }
    /// Until the cannon holds two balls.
    void WaitForBalls() {
        for (int i = 0; i < 200 && !(shooter().slots[0].sphere && shooter().slots[1].sphere); ++i) Step();
        ASSERT_TRUE(shooter().slots[0].sphere && shooter().slots[1].sphere);
    }

    HeadlessWorld world;
    std::string message;
};
