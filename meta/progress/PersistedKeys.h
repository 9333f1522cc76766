#pragma once
// Every key the game persists, with how it is stored and what a read answers when it is absent.
// A per-item key is head + item + tail (a level number, booster id, scene, action or package).
#include <array>
#include <limits>
#include <string>
#include <string_view>

enum class PrefStorage {
    Protected,     // typed CPlayerPrefs accessors: enciphered while the switch is on
    Plain,         // straight to the engine's store as a native integer
    Double,        // the Double pair's plain exact text
    NativeString,  // a native string, written and read with the switch off
};

enum class PrefType { Int, Bool, String, Double };

struct PersistedKey {
    std::string_view head;
    std::string_view tail;
    bool perItem;
    PrefStorage storage;
    PrefType type;
    int intDefault = 0;  // Int and Bool (0 or 1)
    double doubleDefault = 0;
    std::string_view stringDefault = {};
    bool callerDefault = false;  // the reader passes its own default
    // The sound range of an Int: a hand-edited value outside it reads as the nearest end.
    int least = std::numeric_limits<int>::min();
    int most = std::numeric_limits<int>::max();

    /// The key of a fixed-name entry.
    std::string Key() const { return std::string(head); }
    std::string For(std::string_view item) const {
        std::string k(head);
        k += item;
        k += tail;
        return k;
    }
    std::string For(int item) const { return For(std::to_string(item)); }
    bool BoolDefault() const { return intDefault != 0; }

    /// Whether `key` is this entry's key (a per-item key needs a non-empty item).
    constexpr bool Matches(std::string_view key) const {
        if (!perItem) return key == head;
        return key.size() > head.size() + tail.size() && key.starts_with(head) && key.ends_with(tail);
    }
};

namespace PersistedKeys {

constexpr PersistedKey Fixed(std::string_view name, PrefStorage s, PrefType t, int def = 0) {
    return {name, {}, false, s, t, def};
}
constexpr PersistedKey PerItem(std::string_view head, std::string_view tail, PrefStorage s, PrefType t, int def = 0) {
    return {head, tail, true, s, t, def};
}

constexpr PersistedKey Bounded(PersistedKey k, int least, int most) {
    k.least = least;
    k.most = most;
    return k;
}

inline constexpr PersistedKey CURRENT_LEVEL = Fixed("current_level", PrefStorage::Protected, PrefType::Int, 1);
/// At most one above the number of level records (every level won); LevelController applies it.
inline constexpr PersistedKey UNLOCKED_LEVEL = Bounded(Fixed("unlocked_level", PrefStorage::Protected, PrefType::Int, 1), 1,
                                                       std::numeric_limits<int>::max());
/// The map reads with 1, saving a win with 0.
inline constexpr PersistedKey NUM_STAR_LEVEL = {"num_star_level_", {}, true, PrefStorage::Protected, PrefType::Int, 0, 0, {}, true, 0, 3};
inline constexpr PersistedKey COINS = Bounded(Fixed("coins", PrefStorage::Protected, PrefType::Int, 10), 0, std::numeric_limits<int>::max());
/// The badge shows up to three digits.
inline constexpr PersistedKey BOOSTER_NUMBER = Bounded(PerItem("booster_", "_number", PrefStorage::Protected, PrefType::Int, 2), 0, 999);
inline constexpr PersistedKey NUM_ATTEMPT_LEVEL = PerItem("num_attempt_level_", {}, PrefStorage::Protected, PrefType::Int, 0);
inline constexpr PersistedKey SHOW_TIP_LEVEL = PerItem("show_tip_level_", {}, PrefStorage::Protected, PrefType::Bool, 0);
inline constexpr PersistedKey LEVEL_CANON = Fixed("levelCanon", PrefStorage::Protected, PrefType::Int, 0);
inline constexpr PersistedKey MUSIC_ENABLED = Fixed("music_enabled", PrefStorage::Protected, PrefType::Bool, 1);
inline constexpr PersistedKey SOUND_ENABLED = Fixed("sound_enabled", PrefStorage::Protected, PrefType::Bool, 1);
inline constexpr PersistedKey RATE_GAME = Fixed("rate_game", PrefStorage::Protected, PrefType::Bool, 0);
inline constexpr PersistedKey ASK_RATE_TIME = Fixed("ask_rate_time", PrefStorage::Double, PrefType::Double);
inline constexpr PersistedKey REWARDED_VIDEO_TIME = Fixed("rewarded_video_time", PrefStorage::Double, PrefType::Double);
/// action + "_time": the generic form of the two keys above.
inline constexpr PersistedKey ACTION_TIME = PerItem({}, "_time", PrefStorage::Double, PrefType::Double);
inline constexpr PersistedKey REMOVE_ADS = Fixed("remove_ads", PrefStorage::Protected, PrefType::Bool, 0);
inline constexpr PersistedKey BUY_ITEM = Fixed("buy_item", PrefStorage::Protected, PrefType::Bool, 0);
/// 5 switches every interstitial off.
inline constexpr PersistedKey NOADS_ACTIVE = Fixed("Noads_active", PrefStorage::Plain, PrefType::Int, 0);
/// 3 marks the pending rewarded video as a continue.
inline constexpr PersistedKey VIDEOCLICK = Fixed("videoclick", PrefStorage::Plain, PrefType::Int, 0);
inline constexpr PersistedKey NUMOF_ENTER_SCENE = PerItem("numof_enter_scene_", {}, PrefStorage::Protected, PrefType::Int, 0);
inline constexpr PersistedKey LEADERBOARD_SCORE = Fixed("leaderboard_score", PrefStorage::Protected, PrefType::Int, 0);
/// "is_guide_" + the guide type's name + "_done".
inline constexpr PersistedKey IS_GUIDE_DONE = PerItem("is_guide_", "_done", PrefStorage::Protected, PrefType::Bool, 0);
/// "ball_card_" + the ball kind's name + "_seen": its card was shown once.
inline constexpr PersistedKey BALL_CARD_SEEN = PerItem("ball_card_", "_seen", PrefStorage::Protected, PrefType::Bool, 0);
/// "hint_" + the hint's name + "_seen": level 1's first-shot and swap hints.
inline constexpr PersistedKey HINT_SEEN = PerItem("hint_", "_seen", PrefStorage::Protected, PrefType::Bool, 0);
inline constexpr PersistedKey ACHIEVEMENT = PerItem("achievement_", {}, PrefStorage::Protected, PrefType::String);
/// + API version; no default: absent means never downloaded.
inline constexpr PersistedKey GAME_CONFIG = PerItem("game_config_", {}, PrefStorage::NativeString, PrefType::String);
inline constexpr PersistedKey PROMOTES = PerItem("promotes_", {}, PrefStorage::NativeString, PrefType::String);
/// package + "_rewarded", package + "_clicked_install".
inline constexpr PersistedKey PROMOTION_REWARDED = PerItem({}, "_rewarded", PrefStorage::Protected, PrefType::Bool, 0);
inline constexpr PersistedKey PROMOTION_CLICKED_INSTALL = PerItem({}, "_clicked_install", PrefStorage::Protected, PrefType::Bool, 0);
/// The purchases credited or being credited: a JSON list of transaction records.
inline constexpr PersistedKey PURCHASE_LEDGER = {"purchase_ledger", {}, false, PrefStorage::Protected, PrefType::String, 0, 0, "[]"};
/// The local test store's own record of what it sold (its receipts, finished or not).
inline constexpr PersistedKey TEST_STORE_RECEIPTS = {"test_store_receipts", {}, false, PrefStorage::Protected, PrefType::String, 0, 0, "[]"};
/// A random token for analytics; only its hash leaves the save.
inline constexpr PersistedKey ANALYTICS_INSTALL = Fixed("analytics_install", PrefStorage::Protected, PrefType::String);

inline constexpr std::array<const PersistedKey*, 31> ALL = {
    &CURRENT_LEVEL, &UNLOCKED_LEVEL, &NUM_STAR_LEVEL, &COINS, &BOOSTER_NUMBER, &NUM_ATTEMPT_LEVEL,
    &SHOW_TIP_LEVEL, &LEVEL_CANON, &MUSIC_ENABLED, &SOUND_ENABLED, &RATE_GAME, &ASK_RATE_TIME,
    &REWARDED_VIDEO_TIME, &ACTION_TIME, &REMOVE_ADS, &BUY_ITEM, &NOADS_ACTIVE, &VIDEOCLICK,
    &NUMOF_ENTER_SCENE, &LEADERBOARD_SCORE, &IS_GUIDE_DONE, &ACHIEVEMENT, &GAME_CONFIG, &PROMOTES,
    &PROMOTION_REWARDED, &PROMOTION_CLICKED_INSTALL, &PURCHASE_LEDGER, &TEST_STORE_RECEIPTS, &ANALYTICS_INSTALL,
    &BALL_CARD_SEEN, &HINT_SEEN,
};

/// The entry a stored key belongs to: a fixed name first, else the per-item entry with the
/// longest fixed part; null for keys of features kept elsewhere (social, localization).
constexpr const PersistedKey* Lookup(std::string_view key) {
    const PersistedKey* best = nullptr;
    for (const PersistedKey* k : ALL) {
        if (!k->Matches(key)) continue;
        if (!k->perItem) return k;
        if (!best || k->head.size() + k->tail.size() > best->head.size() + best->tail.size()) best = k;
    }
    return best;
}

}  // namespace PersistedKeys
