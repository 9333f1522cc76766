/*
 * Puts process-wide state back to a known start when constructed and removes the installed
 * services when destroyed. Test worlds inherit from it as their first base, so the reset runs
 * before their scenes are built and the removal runs after their own destructors.
 */
#pragma once
// A fresh store and clock, quiet ad stand-ins, and no audio or toast requests left over.
#include <memory>

#include "engine/storage/KeyValueStore.h"
#include "engine/time/LocalClock.h"
#include "game/level/GameState.h"
#include "game/shooter/QuillonUtils.h"
#include "meta/progress/CPlayerPrefs.h"
#include "meta/progress/CurrencyController.h"
#include "services/ads/AdsController.h"
#include "services/ads/Purchaser.h"
#include "support/TestServices.h"
#include "ui/screens/CompleteDialog.h"
#include "ui/screens/PauseDialog.h"

struct ScreensReset {
    // Shared with the engine, so a test that advances it moves the device time too.
    std::shared_ptr<engine::FixedLocalClock> clock = std::make_shared<engine::FixedLocalClock>(1'700'000'000);

    ScreensReset() {
        engine::SetStore(std::make_unique<engine::MemoryStore>());
        engine::SetDeviceClock(clock);
        CPlayerPrefs::useRijndael(true);
        // Handlers outlive the test that subscribed them, and some capture its locals by
        // reference; a later credit would otherwise call them.
        CurrencyController::onBalanceChanged.Clear();
        CurrencyController::onBallanceIncreased.Clear();
        Quillon::Utils::onBoosterNumberChanged.Clear();
        InstallTestAds();
        InstallTestStore();
        GameState::pauseGame = false;
        CompleteDialog::adscount = 0;
        PauseDialog::adscount = 0;
    }
    ~ScreensReset() {
        // The services go first, while the clock and store are still installed.
        AdsController::Install(nullptr);
        Purchaser::Install(nullptr);
        engine::SetDeviceClock(nullptr);
        engine::SetStore(nullptr);
    }
    int Count(const std::string& call) const { return AdsCalls(call); }
};
