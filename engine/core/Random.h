#pragma once
// The one seeded generator of the whole game. Same seed, same game.
#include <cstdint>
#include <random>
#include <string>

namespace engine {

class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t CurrentSeed();
    /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1).
    static float Value();
    static std::mt19937_64& Engine();
    /// The generator's whole state as text, and back (a journal restores a level's start).
    static std::string State();
    /// False, leaving the generator as it was, when `state` is not a state written by State().
    static bool SetState(const std::string& state, uint64_t seed);
};

}  // namespace engine
