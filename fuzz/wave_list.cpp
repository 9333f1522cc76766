// A wave's "listBalls" text: either pieces or a WaveListError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/level/WaveList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        for (const WavePiece& p : ParseWaveList(text))
            if (p.iceLayers < 0 || p.iceLayers > 9) __builtin_trap();
    } catch (const WaveListError&) {
    }
    return 0;
}
