// The game configuration and the promotion list, as a download or the shipped files could hold
// them: parsed, or refused with an exception the loader catches (it then keeps its defaults).
// The first byte picks which.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "services/config/GameConfig.h"
#include "services/config/RemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        switch (data[0] % 3) {
            case 0: GameConfig::FromJson(text); break;
            case 1: RemoteConfig::ParseConfig(text); break;
            default: RemoteConfig::ParsePromotions(text); break;
        }
    } catch (const std::exception&) {
    }
    return 0;
}
