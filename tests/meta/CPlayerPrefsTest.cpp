/*
 * Checks how typed preferences turn into stored values and come back, with the encryption switch
 * on and off. Tests write through the static CPlayerPrefs calls, then read through the same calls
 * or look straight into the fixture's in-memory store, which pins the stored form as well as the
 * round trip. The switch is static and governs reading as well as writing, so a value has to be
 * read under the setting it was written with. Stored data that cannot be understood is expected to
 * give the caller's default plus a log line, not an exception.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/DataDir.h"
#include "meta/progress/CPlayerPrefs.h"
#include "meta/progress/PersistedKeys.h"
#include "meta/progress/PrefsCipher.h"
#include "meta/progress/PrefsEncoding.h"
#include "PrefsFixture.h"

using CPlayerPrefsTest = PrefsFixture;

// The salt is an input of each key's password, so a changed setting would leave values already
// saved under the old salt undecipherable.
TEST_F(CPlayerPrefsTest, SaltIsTheSettingOfTheDataFolder) {
    auto settings = nlohmann::json::parse(engine::ReadTextFile(engine::DataPath("settings.json")));
    EXPECT_EQ(CPlayerPrefs::GetSalt(), settings.at("prefsSalt").get<int>());
}

// The vectors were made with the openssl command line of meta/progress/README.md.
TEST_F(CPlayerPrefsTest, StoredTextMatchesTheOpensslCommandLine) {
    // The text becomes UTF-16 little-endian first, so "hi" is four bytes, padded to one 16-byte
    // block; that block is the 24 Base64 characters expected here.
    EXPECT_EQ(PrefsEncoding::Base64Encode(RijndaelCipher("abc").Encrypt(PrefsEncoding::Utf8ToUtf16Le("hi"))),
              "ff0J9N9R4IzbvX11lJM5qw==");

    // An assert, so the test stops here: SetInt below takes its salt from the settings, while the
    // Password call is handed one outright.
    ASSERT_EQ(CPlayerPrefs::GetSalt(), 48611) << "the vector below was made with the shipped salt";
    EXPECT_EQ(PrefsCipher::Password("coins", 48611), "b5c3db7c5427e1160a00a9a49029937279cc9db75e04c3ae0f147bef302dba0a");
    // The number is enciphered as the text "10", under a password derived from the key's own name.
    CPlayerPrefs::SetInt("coins", 10);
    EXPECT_EQ(store->GetString("coins"), "8XHZcojQO8Nj25VdnW52Lg==");
}

TEST_F(CPlayerPrefsTest, StoredRepresentationFollowsTheSwitch) {
    CPlayerPrefs::SetInt("i", 7);
    CPlayerPrefs::SetString("s", "plain?");
    CPlayerPrefs::SetDouble("d", 0.25);
    auto i = store->Find("i");
    // With the switch on even an int is stored as text. Decipher needs the key as well, because
    // the password depends on it.
    ASSERT_TRUE(i && std::holds_alternative<std::string>(*i));
    EXPECT_EQ(CPlayerPrefs::Decipher("i", std::get<std::string>(*i)), "7");
    EXPECT_NE(store->GetString("s"), "plain?");
    EXPECT_EQ(store->GetString("d"), "0.25");  // the Double pair is never enciphered

    CPlayerPrefs::useRijndael(false);
    CPlayerPrefs::SetInt("i", 7);
    CPlayerPrefs::SetBool("b", true);
    CPlayerPrefs::SetString("s", "plain?");
    CPlayerPrefs::SetLong("l", 5);
    CPlayerPrefs::SetFloat("f", 1.5f);
    // Comparing whole variants checks the kind along with the number: the text "7" would not equal
    // Value(7).
    EXPECT_EQ(store->Find("i"), engine::KeyValueStore::Value(7));
    EXPECT_EQ(store->Find("b"), engine::KeyValueStore::Value(1));
    EXPECT_EQ(store->GetString("s"), "plain?");
    EXPECT_EQ(store->GetString("l"), "5");  // Long and Float go through the String path
    EXPECT_EQ(store->GetString("f"), "1.5");
}

TEST_F(CPlayerPrefsTest, EveryTypeRoundTripsWithTheSwitchOnAndOff) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "encryption on" : "encryption off");
        // Clears the other pass's values, so nothing read below can be left over from the opposite
        // switch setting.
        CPlayerPrefs::DeleteAll();
        CPlayerPrefs::useRijndael(on);
        // The extremes of int and int64 catch a conversion through a narrower type, or one that
        // reads the digits before the sign: 2147483648 does not fit in an int.
        CPlayerPrefs::SetInt("int", std::numeric_limits<int>::min());
        CPlayerPrefs::SetBool("bool", true);
        CPlayerPrefs::SetString("string", "Ünïcødé ✓ 🎯 \"q\"");
        CPlayerPrefs::SetString("empty", "");
        CPlayerPrefs::SetLong("long", std::numeric_limits<int64_t>::max());
        CPlayerPrefs::SetFloat("float", 0.1f);
        CPlayerPrefs::SetDouble("double", -1234.5678);
        EXPECT_EQ(CPlayerPrefs::GetInt("int"), std::numeric_limits<int>::min());
        EXPECT_TRUE(CPlayerPrefs::GetBool("bool", false));
        EXPECT_EQ(CPlayerPrefs::GetString("string"), "Ünïcødé ✓ 🎯 \"q\"");
        // The default "x" tells a stored empty string from a missing key.
        EXPECT_EQ(CPlayerPrefs::GetString("empty", "x"), "");
        EXPECT_EQ(CPlayerPrefs::GetLong("long"), std::numeric_limits<int64_t>::max());
        // An exact comparison, so the text written for 0.1f must carry enough digits to give back
        // the very same float.
        EXPECT_EQ(CPlayerPrefs::GetFloat("float"), 0.1f);
        EXPECT_EQ(CPlayerPrefs::GetDouble("double"), -1234.5678);
        EXPECT_TRUE(CPlayerPrefs::HasKey("int"));
        CPlayerPrefs::DeleteKey("int");
        EXPECT_FALSE(CPlayerPrefs::HasKey("int"));
        EXPECT_EQ(CPlayerPrefs::GetInt("int", 3), 3);
    }
}

TEST_F(CPlayerPrefsTest, AbsentKeysAnswerTheDefaultAndCreateNothing) {
    EXPECT_EQ(CPlayerPrefs::GetInt("x"), 0);
    EXPECT_EQ(CPlayerPrefs::GetInt("x", 9), 9);
    EXPECT_TRUE(CPlayerPrefs::GetBool("x", true));
    EXPECT_EQ(CPlayerPrefs::GetString("x", "d"), "d");
    EXPECT_EQ(CPlayerPrefs::GetLong("x", -4), -4);
    EXPECT_EQ(CPlayerPrefs::GetFloat("x", 2.5f), 2.5f);
    EXPECT_EQ(CPlayerPrefs::GetDouble("x", 0.1), 0.1);
    // Looked at after all the reads, so a getter that wrote its default back would be caught here.
    EXPECT_TRUE(store->Entries().empty());
}

TEST_F(CPlayerPrefsTest, GetBoolIsTrueOnlyForOne) {
    for (bool on : {true, false}) {
        CPlayerPrefs::useRijndael(on);
        for (int stored : {2, -1, 0, 1}) {
            CPlayerPrefs::SetInt("flag", stored);
            // The default passed is true, so the false expected for 2, -1 and 0 can come only from
            // the stored number, not from a fallback.
            EXPECT_EQ(CPlayerPrefs::GetBool("flag", true), stored == 1) << stored << (on ? " on" : " off");
        }
    }
}

TEST_F(CPlayerPrefsTest, DoublesReadBackExactly) {
    // These stress the text form: 5e-324 is the smallest positive double, -0.0 differs from 0.0
    // only in its sign, 1.0 / 3.0 needs many digits, and infinity has no digits at all.
    const double values[] = {0.1,    1e-300, 5e-324, -0.0, 1.0 / 3.0, 1e308, 1700000000.123456,
                             123456789012345680.0, std::numeric_limits<double>::infinity()};
    for (double v : values) {
        CPlayerPrefs::SetDouble("d", v);
        double back = CPlayerPrefs::GetDouble("d");
        // Bytes are compared because == holds -0.0 and 0.0 to be equal and would miss a lost sign.
        EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << CPlayerPrefs::DoubleToString(v);
        EXPECT_EQ(CPlayerPrefs::StringToDouble(store->GetString("d")), v);
    }
    EXPECT_EQ(CPlayerPrefs::DoubleToString(0.1), "0.1");
    EXPECT_EQ(CPlayerPrefs::DoubleToString(1e-300), "1e-300");
    // Empty text reads as 0.0 and not as the default 7, unlike text that is present but not a
    // number.
    store->SetString("d", "");
    EXPECT_EQ(CPlayerPrefs::GetDouble("d", 7), 0.0);
    // The whole text must be a number; a valid start followed by other characters is refused.
    EXPECT_THROW(CPlayerPrefs::StringToDouble("0.1x"), std::invalid_argument);
}

TEST_F(CPlayerPrefsTest, CipherObjectsAreCachedPerPassword) {
    CPlayerPrefs::SetInt("cache_a", 1);
    // The cache outlives a single test, so counts are compared with this starting point instead of
    // fixed numbers. Taking it after the first write means the cipher of cache_a is already
    // counted.
    size_t n = PrefsCipher::CachedCipherCount();
    for (int i = 0; i < 5; ++i) CPlayerPrefs::SetInt("cache_a", CPlayerPrefs::GetInt("cache_a") + 1);
    EXPECT_EQ(PrefsCipher::CachedCipherCount(), n);
    CPlayerPrefs::SetInt("cache_b", 1);
    // A new key means a new password and so one more cipher. This holds only while nothing earlier
    // in the process has used cache_b.
    EXPECT_EQ(PrefsCipher::CachedCipherCount(), n + 1);
    EXPECT_EQ(CPlayerPrefs::GetInt("cache_a"), 6);
}

// A damaged or hand-edited value reads as the caller's default, logs one line naming the key,
// and stays as it is until the game writes the key again.
TEST_F(CPlayerPrefsTest, TamperedValuesAnswerTheDefaultAndAreKept) {
    CPlayerPrefs::SetInt("coins", 10);
    std::string good = store->GetString("coins");
    struct Case {
        const char* name;
        engine::KeyValueStore::Value stored;
    };
    // Each case breaks a different step: text that is no cipher output, damaged cipher output, a
    // value enciphered for another key, a value of the wrong kind, and text that deciphers but is
    // no number. The flipped byte puts A in first place, or B when A is already there, so it
    // differs from the good value.
    const Case cases[] = {
        {"edited text", std::string("9999")},
        {"flipped byte", std::string(good).replace(0, 1, good[0] == 'A' ? "B" : "A")},
        {"other key's value", engine::KeyValueStore::Value(PrefsCipher::Encipher("other", CPlayerPrefs::GetSalt(), "5"))},
        {"native int", engine::KeyValueStore::Value(42)},
        {"enciphered non-number", PrefsCipher::Encipher("coins", CPlayerPrefs::GetSalt(), "ten")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Writes to the store directly, since CPlayerPrefs would encipher the value and so make it
        // valid.
        std::visit([&](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) store->SetString("coins", v);
            else store->SetInt("coins", v);
        }, c.stored);
        CPlayerPrefs::SetInt("unrelated", 1);  // a write elsewhere does not re-arm the log line
        testing::internal::CaptureStderr();
        EXPECT_EQ(CPlayerPrefs::GetInt("coins", 10), 10);
        EXPECT_EQ(CPlayerPrefs::GetInt("coins", 10), 10);
        EXPECT_FALSE(CPlayerPrefs::GetBool("coins", false));
        // Only "ten" deciphers, so GetString can return it although the int and bool reads have to
        // fall back.
        bool deciphers = std::string(c.name) == "enciphered non-number";
        EXPECT_EQ(CPlayerPrefs::GetString("coins", "d"), deciphers ? "ten" : "d");
        std::string log = testing::internal::GetCapturedStderr();
        // The four reads above share one log line, whichever type they asked for.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_NE(log.find("\"coins\""), std::string::npos) << log;
        EXPECT_EQ(store->Find("coins"), c.stored);
        CPlayerPrefs::SetInt("coins", 12);  // overwriting mends it
        EXPECT_EQ(CPlayerPrefs::GetInt("coins", 10), 12);
    }
}

TEST_F(CPlayerPrefsTest, ValuesReadWithTheOtherSwitchAnswerTheDefault) {
    CPlayerPrefs::useRijndael(false);
    CPlayerPrefs::SetString("game_config_1", "{\"a\":1}");
    CPlayerPrefs::useRijndael(true);
    testing::internal::CaptureStderr();
    EXPECT_EQ(CPlayerPrefs::GetString("game_config_1", "none"), "none");
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    // Going back to the setting used for writing shows that the failed read left the text alone.
    CPlayerPrefs::useRijndael(false);
    EXPECT_EQ(CPlayerPrefs::GetString("game_config_1"), "{\"a\":1}");
}

TEST_F(CPlayerPrefsTest, TamperedDoubleAnswersTheDefault) {
    for (engine::KeyValueStore::Value v : {engine::KeyValueStore::Value(std::string("soon")), engine::KeyValueStore::Value(3)}) {
        // Doubles are stored as plain text under either switch setting, so the two bad forms are
        // text that does not parse and a native int.
        if (auto* s = std::get_if<std::string>(&v)) store->SetString("ask_rate_time", *s);
        else store->SetInt("ask_rate_time", std::get<int32_t>(v));
        testing::internal::CaptureStderr();
        EXPECT_EQ(CPlayerPrefs::GetDouble("ask_rate_time", 4.5), 4.5);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("ask_rate_time"), std::string::npos);
        CPlayerPrefs::DeleteKey("ask_rate_time");
    }
}
