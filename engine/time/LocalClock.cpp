/*
 * Reads the system time shifted by the local UTC offset, and holds the replaceable process-wide
 * clock.
 */
#include "engine/time/LocalClock.h"

#include <ctime>

namespace engine {

int64_t SystemLocalClock::NowSeconds() const {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    // Fills tm_gmtoff, the seconds east of UTC at that moment: at 7200, t = 1000 gives 8200.
    localtime_r(&t, &local);
    // Seconds since the epoch as read on the local wall clock.
    return static_cast<int64_t>(t) + local.tm_gmtoff;
}

double SystemLocalClock::NowSecondsPrecise() const {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm local{};
    localtime_r(&ts.tv_sec, &local);
    return static_cast<double>(ts.tv_sec + local.tm_gmtoff) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

namespace {
std::shared_ptr<LocalClock>& ClockSlot() {
    static std::shared_ptr<LocalClock> clock = std::make_shared<SystemLocalClock>();
    return clock;
}
}  // namespace

LocalClock& DeviceClock() { return *ClockSlot(); }
void SetDeviceClock(std::shared_ptr<LocalClock> clock) {
    // Null restores the system clock, so DeviceClock() has an object to return.
    ClockSlot() = clock ? std::move(clock) : std::make_shared<SystemLocalClock>();
}

}  // namespace engine
