/*
 * Fills the store with protected, plain, damaged and unlisted values, dumps it as JSON and checks
 * how each key is described. The dump reports problems per key and leaves the store as it was.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "meta/progress/DumpPrefs.h"
#include "PrefsFixture.h"

using DumpPrefsTest = PrefsFixture;

TEST_F(DumpPrefsTest, ShowsEveryKeyDecipheredWithItsStorage) {
    CPlayerPrefs::SetInt("coins", 25);
    CPlayerPrefs::SetBool("music_enabled", false);
    CPlayerPrefs::SetDouble("ask_rate_time", 0.1);
    CPlayerPrefs::SetString("achievement_7", "done");
    // These three bypass CPlayerPrefs to imitate values it did not write. The byte \xff is not
    // valid UTF-8, which JSON text cannot carry as it is, so the parse below also shows that the
    // dump copes with it.
    store->SetInt("Noads_active", 5);
    store->SetString("num_star_level_3", "edited");
    store->SetString("facebook_name", std::string("bad \xff byte"));
    CPlayerPrefs::useRijndael(false);
    CPlayerPrefs::SetString("game_config_2", "{}");
    CPlayerPrefs::useRijndael(true);

    std::ostringstream out;
    ASSERT_EQ(DumpPrefs(*store, out), 0);
    auto j = nlohmann::json::parse(out.str());
    ASSERT_EQ(j.size(), 8u);
    EXPECT_EQ(j["coins"], (nlohmann::json{{"stored", "string"}, {"storage", "protected"}, {"type", "int"}, {"value", 25}}));
    EXPECT_EQ(j["music_enabled"]["value"], false);
    EXPECT_EQ(j["ask_rate_time"]["storage"], "double");
    EXPECT_EQ(j["ask_rate_time"]["value"], 0.1);
    EXPECT_EQ(j["achievement_7"]["value"], "done");
    EXPECT_EQ(j["Noads_active"]["stored"], "int");
    EXPECT_EQ(j["Noads_active"]["storage"], "plain");
    EXPECT_EQ(j["Noads_active"]["value"], 5);
    EXPECT_EQ(j["game_config_2"]["value"], "{}");
    // Text that cannot be deciphered gives a null value, with the stored text kept under "raw".
    EXPECT_TRUE(j["num_star_level_3"]["value"].is_null());
    EXPECT_EQ(j["num_star_level_3"]["raw"], "edited");
    EXPECT_EQ(j["facebook_name"]["storage"], "unknown");
    EXPECT_EQ(store->GetString("num_star_level_3"), "edited");
}
