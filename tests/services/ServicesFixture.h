#pragma once
// A headless world with a fresh in-memory settings store and a hand-set device clock.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Fonts.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/LocalClock.h"
#include "meta/progress/CPlayerPrefs.h"
#include "meta/progress/CurrencyController.h"
#include "support/HeadlessWorld.h"

class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SetStore(std::make_unique<engine::MemoryStore>());
        engine::SetDeviceClock(clock);
        CPlayerPrefs::useRijndael(true);
    }
    void TearDown() override {
        engine::SetStore(nullptr);
        engine::SetDeviceClock(nullptr);
        CurrencyController::onBallanceIncreased.Clear();
        CurrencyController::onBalanceChanged.Clear();
        engine::Fonts::Shutdown();   // text measuring opens fonts; close them with the test
    }

    std::shared_ptr<engine::FixedLocalClock> clock = std::make_shared<engine::FixedLocalClock>(1'700'000'000);
    HeadlessWorld w;
};
