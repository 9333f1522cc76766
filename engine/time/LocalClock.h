#pragma once
// The device's local wall clock, used only for cool-downs kept in the settings store.
// Gameplay never reads it: game time comes from engine::Time.
#include <cstdint>
#include <memory>

namespace engine {

class LocalClock {
public:
    virtual ~LocalClock() = default;
    /// Seconds since 1970-01-01 00:00 on the device's local clock (local time, not UTC).
    virtual int64_t NowSeconds() const = 0;
    /// The same instant with its fraction of a second.
    virtual double NowSecondsPrecise() const { return static_cast<double>(NowSeconds()); }
};

class SystemLocalClock final : public LocalClock {
public:
    int64_t NowSeconds() const override;
    double NowSecondsPrecise() const override;
};

/// A clock tests set by hand.
class FixedLocalClock final : public LocalClock {
public:
    explicit FixedLocalClock(int64_t t = 1'700'000'000) : t_(t) {}
    int64_t NowSeconds() const override { return t_; }
    void Set(int64_t t) { t_ = t; }
    void Advance(int64_t s) { t_ += s; }

private:
    int64_t t_;
};

LocalClock& DeviceClock();
/// Replaces the process-wide device clock; null restores the system clock.
void SetDeviceClock(std::shared_ptr<LocalClock> clock);

}  // namespace engine
