/*
 * Swaps process-wide state in before a test and resets it afterwards, so that what one test stores
 * or subscribes does not reach the next.
 */
#pragma once
// A fresh in-memory store, the encryption switch on, a hand-set device clock, and no listeners
// left on the currency notifications.
#include <gtest/gtest.h>

#include <memory>

#include "engine/storage/KeyValueStore.h"
#include "engine/time/LocalClock.h"
#include "meta/progress/CPlayerPrefs.h"
#include "meta/progress/CurrencyController.h"

class PrefsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto s = std::make_unique<engine::MemoryStore>();
        // Taken before the move hands ownership to SetStore. Tests use it to see the raw stored
        // values; it dangles once the store is replaced, so it must not be used after TearDown.
        store = s.get();
        engine::SetStore(std::move(s));
        engine::SetDeviceClock(clock);
        CPlayerPrefs::useRijndael(true);
        CurrencyController::onBalanceChanged.Clear();
        CurrencyController::onBallanceIncreased.Clear();
    }
    void TearDown() override {
        engine::SetStore(nullptr);
        engine::SetDeviceClock(nullptr);
        CPlayerPrefs::useRijndael(true);
        CurrencyController::onBalanceChanged.Clear();
        CurrencyController::onBallanceIncreased.Clear();
    }

    std::shared_ptr<engine::FixedLocalClock> clock = std::make_shared<engine::FixedLocalClock>(1'700'000'000);
    engine::MemoryStore* store = nullptr;
};
