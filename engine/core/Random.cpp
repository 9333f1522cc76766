/*
 * Draws numbers from one shared engine. Unit takes one engine output per draw and the ranges scale
 * it, so the order and number of calls decide what each caller gets; gSeed remembers the seed for
 * CurrentSeed.
 */
#include "engine/core/Random.h"

#include <sstream>

namespace engine {

namespace {
uint64_t gSeed = 20261223;
std::mt19937_64 gEngine{gSeed};

// Portable draws: std distributions differ between standard libraries, these do not.
double Unit() { return static_cast<double>(gEngine() >> 11) * (1.0 / 9007199254740992.0); }
}  // namespace

void Random::Seed(uint64_t seed) {
    gSeed = seed;
    gEngine.seed(seed);
}
uint64_t Random::CurrentSeed() { return gSeed; }

int Random::Range(int lo, int hi) {
    // No draw is spent here, so later results do not shift.
    if (hi <= lo) return lo;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    return lo + static_cast<int>(static_cast<uint64_t>(Unit() * static_cast<double>(span)) % span);
}

float Random::Range(float lo, float hi) { return lo + static_cast<float>(Unit()) * (hi - lo); }
float Random::Value() {
    float v = static_cast<float>(Unit());
    return v < 1.f ? v : 0.99999994f;  // rounding to float may reach 1
}
std::mt19937_64& Random::Engine() { return gEngine; }

std::string Random::State() {
    std::ostringstream s;
    s << gEngine;
    return s.str();
}

bool Random::SetState(const std::string& state, uint64_t seed) {
    std::istringstream s(state);
    // Read into a spare engine, so a failed read leaves the live one alone.
    std::mt19937_64 e;
    s >> e;
    if (s.fail()) return false;
    gEngine = e;
    gSeed = seed;
    return true;
}

}  // namespace engine
