// A level record's text, as a hand-edited or damaged Level_N.json could hold it: either loads
// whole or is refused with the loader's message.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/level/LevelRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        Attacks a = ParseAttacks(text, "Level_F.json");
        // What the loader accepts, play may rely on.
        if (a.attacks.empty() || a.pathNodes.empty() || !(a.speed > 0)) __builtin_trap();
        for (const auto& path : a.pathNodes)
            if (path.size() < 2) __builtin_trap();
    } catch (const LevelRecordError&) {
    }
    return 0;
}
