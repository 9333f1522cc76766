#include "game/level/ChainServices.h"

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/time/Routine.h"

namespace {

engine::Routine DelayedTask(float delay, std::function<void()> task) {
    co_await engine::Wait(delay);
    task();
}

std::vector<std::string>& Played() {
    static std::vector<std::string> played;
    return played;
}

}  // namespace

void ScheduleTask(engine::Component& owner, float delay, std::function<void()> task) {
    owner.StartRoutine(DelayedTask(delay, std::move(task)));
}

// The audio service plugs in here once it lands; until then sounds are only recorded.
void PlaySound(const std::string& name, float /*volume*/) {
    auto& p = Played();
    if (p.size() < 256) p.push_back(name);
}

std::vector<std::string> TakePlayedSounds() { return std::exchange(Played(), {}); }
