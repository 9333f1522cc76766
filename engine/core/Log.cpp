/*
 * Keeps one switch, read from the environment at first use (any value turns it on), which
 * SetDebugLog then overrides.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
bool& Flag() {
    static bool on = std::getenv("GLIMMERPOP_DEBUG") != nullptr;
    return on;
}
}  // namespace

void SetDebugLog(bool on) { Flag() = on; }
bool DebugLogOn() { return Flag(); }
void DebugLog(const std::string& line) {
    if (Flag()) std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace engine
