#pragma once
// The game's own scenes on a headless clock with a fresh memory store and quiet ad stand-ins;
// presses go through the pointer at the centre of real buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/DataDir.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/level/GameState.h"
#include "game/level/MainController.h"
#include "meta/progress/CPlayerPrefs.h"
#include "services/ads/AdsController.h"
#include "support/TestServices.h"
#include "ui/screens/Dialog.h"
#include "ui/screens/DialogController.h"
#include "meta/progress/LevelController.h"
#include "support/UiPointer.h"
#include "ui/screens/GameScenes.h"

struct GameFixture {
    GameFixture() {
        engine::SceneManager::Shutdown();
        // A fresh clock and pointer: what an earlier test left must not time this one's level.
        engine::Time::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::SetStore(std::make_unique<engine::MemoryStore>());
        CPlayerPrefs::useRijndael(true);
        InstallTestAds();
        MainController::overnomore = 0;
        GameState::pauseGame = false;
        engine::Screen::Set(720, 1280, 1);
    }
    ~GameFixture() {
        engine::SceneManager::Shutdown();
        engine::SetStore(nullptr);
        AdsController::Install(nullptr);
    }
    int AdsCalls(const std::string& call) const { return ::AdsCalls(call); }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine::Input::BeginFrame();
            engine::SceneManager::Step();
        }
    }
    void Seconds(float s) { Step(int(s * 60 + 0.5f)); }
    int scene() const { return engine::SceneManager::currentIndex(); }
    Dialog* current() const { return DialogController::instance ? DialogController::instance->current.get() : nullptr; }
    engine::GameObject& ButtonIn(Dialog& d, const std::string& name) {
        for (auto* b : d.gameObject().GetComponentsInChildren<engine::Button>())
            if (b->gameObject().name() == name) return b->gameObject();
        throw std::runtime_error("no button " + name + " in " + d.gameObject().name());
    }
    void Click(engine::GameObject& obj) {
        ClickElement(obj, [this] { Step(); });
    }
    void Back() {
        PressBack([this] { Step(); });
    }
    /// Opens the play scene of `level` through the scene flow, without the fader.
    void OpenLevel(int level) {
        LevelController::SetCurrentLevel(level);
        RegisterGameScenes();
        engine::SceneManager::LoadScene(SCENE_PLAY);
        engine::SceneManager::ApplyPendingLoad();
    }
};

/// The shipped data with the level records of tests/e2e/data laid over it, as a data folder of
/// its own for the length of a test.
struct OverlaidData {
    std::filesystem::path dir;
    std::string previous = engine::DataDir();
    OverlaidData() {
        namespace fs = std::filesystem;
        std::string tmpl = (fs::temp_directory_path() / "gp-e2e-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        fs::copy(engine::DataDir(), dir, fs::copy_options::recursive);
        fs::copy(fs::path(GP_SOURCE_DATA_DIR) / ".." / "tests" / "e2e" / "data", dir,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        engine::SetDataDir(dir.string());
    }
    ~OverlaidData() {
        engine::SetDataDir(previous);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};
