// The remote game configuration record: read, or refused with a message naming the field.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "game/level/GameConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        GameConfig::FromJson(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const std::runtime_error&) {
    }
    return 0;
}
