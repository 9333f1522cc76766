// A value in the save as a hand edit or damage could leave it: the first byte picks the key and
// how it is stored, the rest is the stored bytes. Every typed read answers a value (the default
// for what does not decipher or parse), range-held reads stay in range, and the inspection dump
// prints valid JSON.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/KeyValueStore.h"
#include "game/shooter/QuillonUtils.h"
#include "meta/progress/CPlayerPrefs.h"
#include "meta/progress/CurrencyController.h"
#include "meta/progress/DumpPrefs.h"
#include "meta/progress/LevelController.h"
#include "meta/progress/PersistedKeys.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    using namespace PersistedKeys;
    static const std::string keys[] = {COINS.Key(), UNLOCKED_LEVEL.Key(), NUM_STAR_LEVEL.For(1), BOOSTER_NUMBER.For(0),
                                       MUSIC_ENABLED.Key(), ASK_RATE_TIME.Key(), ACHIEVEMENT.For("a"), "other"};
    const std::string& key = keys[data[0] & 7];
    const std::string stored(reinterpret_cast<const char*>(data + 1), size - 1);
    static bool once = [] {
        CPlayerPrefs::SetSalt(0);
        engine::SetStore(std::make_unique<engine::MemoryStore>());
        return true;
    }();
    (void)once;
    engine::Store().DeleteAll();
    CPlayerPrefs::DeleteAll();
    CPlayerPrefs::useRijndael((data[0] & 8) == 0);
    switch ((data[0] >> 4) & 3) {
        case 0: engine::Store().SetString(key, stored); break;
        case 1: {
            int32_t v = 0;
            for (size_t i = 1; i < size && i < 5; ++i) v = static_cast<int32_t>(static_cast<uint32_t>(v) << 8 | data[i]);
            engine::Store().SetInt(key, v);
            break;
        }
        case 2: CPlayerPrefs::SetString(key, stored); break;  // a well enciphered text of any content
        default: engine::Store().SetFloat(key, static_cast<float>(stored.size()) - 10.5f); break;
    }
    CPlayerPrefs::GetInt(key, 1);
    CPlayerPrefs::GetBool(key, true);
    CPlayerPrefs::GetString(key, "d");
    CPlayerPrefs::GetLong(key, 2);
    CPlayerPrefs::GetFloat(key, 3);
    CPlayerPrefs::GetDouble(key, 4);
    CPlayerPrefs::Decipher(key, stored);
    try {
        CPlayerPrefs::StringToDouble(stored);
    } catch (const std::invalid_argument&) {
    }
    const int balance = CurrencyController::GetBalance();
    Check(balance >= 0);
    const int stars = LevelController::GetNumStar(1, 1);
    Check(stars >= 0 && stars <= 3);
    const int boosters = Quillon::Utils::GetBoosterNumber(0);
    Check(boosters >= 0 && boosters <= 999);
    Check(LevelController::GetUnlockLevel() >= 1);

    std::ostringstream out;
    CPlayerPrefs::useRijndael(true);
    DumpPrefs(engine::Store(), out);
    Check(nlohmann::json::accept(out.str()));
    return 0;
}
