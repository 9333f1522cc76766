#pragma once
// The few services chain play calls that live elsewhere, behind one-line functions: delayed
// tasks and sound effects.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Component;
}

/// Runs `task` `delay` seconds from now (0: next frame) as a routine owned by `owner`; the task
/// dies with its owner.
void ScheduleTask(engine::Component& owner, float delay, std::function<void()> task);

/// Plays the sound effect `name` (one of the game's Others sounds) at `volume`.
void PlaySound(const std::string& name, float volume);
/// Sounds asked for since the last call (tests listen here).
std::vector<std::string> TakePlayedSounds();
