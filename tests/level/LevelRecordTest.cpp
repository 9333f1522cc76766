/*
 * Checks how text becomes level data: whole level records through ParseAttacks and LoadAttacks,
 * the wave strings inside them through ParseWaveList, and the game config through
 * GameConfig::FromJson. Good input is compared field by field. Bad input must end in an exception,
 * and for level records the message has to name the file and the faulty field. Tables feed the
 * parameterized tests, so a new case is usually a new row. One test also loads the level files
 * found in the data directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/DataDir.h"
#include "services/config/GameConfig.h"
#include "game/level/LevelRecord.h"
#include "game/level/WaveList.h"

namespace {

// Holds just one wave and one path of two nodes, so the other values read from it are defaults.
const char* kOnePath = R"({"attacks": [{"listBalls": "1"}], "pathNodes": [[[0, 0], [5, 0]]]})";

TEST(LevelRecord, AbsentFieldsTakeTheirDefaults) {
    Attacks a = ParseAttacks(kOnePath, "Level_T.json");
    EXPECT_FLOAT_EQ(a.speed, 0.5f);
    EXPECT_EQ(a.numPaths, 1);
    EXPECT_EQ(a.maxSameBalls, 4);
    EXPECT_EQ(a.sameBallCoef, 200);
    EXPECT_EQ(a.colorBall, 5);
    EXPECT_EQ(a.score, 2000);
    EXPECT_EQ(a.itemConfig.maxItems, 5);
    EXPECT_FLOAT_EQ(a.itemConfig.randomCoef, 30);
    EXPECT_EQ(a.itemConfig.minExplodeBalls, 4);
    EXPECT_FLOAT_EQ(a.itemConfig.gapTime, 11);
    EXPECT_EQ(a.shooterType, ShooterKinds::Type::Rotate);
    EXPECT_FALSE(a.cannonPosition.has_value());
    ASSERT_EQ(a.attacks.size(), 1u);
    EXPECT_FLOAT_EQ(a.attacks[0].delay, 0);
    ASSERT_EQ(a.pathNodes.size(), 1u);
    // A node written with two numbers gets z = 0; the third number is optional.
    EXPECT_EQ(a.pathNodes[0][1], engine::Vector3(5, 0, 0));
}

TEST(LevelRecord, ReadsEveryField) {
    // numPaths has to agree with pathNodes, hence the two paths here; the refusal table has a row
    // with 2 against a single path. The two waves show both ways to describe balls, by a written
    // list and by a range with counts of special balls.
    Attacks a = ParseAttacks(R"({
      "speed": 0.7, "numPaths": 2, "maxSameBalls": 3, "sameBallCoef": 150, "colorBall": 4, "score": 3000,
      "itemConfig": {"maxItems": 2, "randomCoef": 50, "minExplodeBalls": 5, "gapTime": 8},
      "shooterType": "Up", "cannonPosition": [0.5, -4], "quad": "QuadMeadow", "paths": "PathHolder",
      "attacks": [{"listBalls": "1 2 ni2", "delay": 1.5}, {"ballFrom": 3, "ballTo": 9, "numHidden": 2, "numBlack": 1, "numGhost": 1}],
      "pathNodes": [[[0, 0], [1, 1, 2]], [[3, 3], [4, 4]]]})",
                             "Level_T.json");
    EXPECT_FLOAT_EQ(a.speed, 0.7f);
    EXPECT_EQ(a.numPaths, 2);
    EXPECT_EQ(a.itemConfig.minExplodeBalls, 5);
    EXPECT_EQ(a.shooterType, ShooterKinds::Type::Up);
    // Dereferences an optional, which holds a value here because the record gives a
    // cannonPosition.
    EXPECT_EQ(*a.cannonPosition, engine::Vector3(0.5f, -4, 0));
    EXPECT_EQ(a.quad, "QuadMeadow");
    ASSERT_EQ(a.attacks.size(), 2u);
    EXPECT_EQ(a.attacks[0].listBalls, "1 2 ni2");
    EXPECT_FLOAT_EQ(a.attacks[0].delay, 1.5f);
    EXPECT_EQ(a.attacks[1].ballTo, 9);
    EXPECT_EQ(a.attacks[1].numGhost, 1);
    EXPECT_EQ(a.pathNodes[0][1], engine::Vector3(1, 1, 2));
    EXPECT_EQ(a.pathNodes.size(), 2u);
}

// One refused record and two fragments its message must contain. Where one fragment says enough,
// the row gives it twice.
struct BadRecord {
    std::string text;
    const char* mentions;  // each of these words must appear in the message
    const char* mentions2;
};

// "$" stands for a playable rest of a record: one wave and one two-node path.
BadRecord Bad(std::string text, const char* mentions, const char* mentions2) {
    const std::string rest = R"("attacks": [{"listBalls": "1 2"}], "pathNodes": [[[0,0],[1,0]]])";
    // Each pass replaces one "$", and the loop ends because the inserted text has no "$" itself.
    // Adding one to it would make this run forever.
    for (size_t at; (at = text.find('$')) != std::string::npos;) text.replace(at, 1, rest);
    return {std::move(text), mentions, mentions2};
}

class LevelRecordRefuses : public ::testing::TestWithParam<BadRecord> {};

TEST_P(LevelRecordRefuses, WithAMessageNamingFileAndField) {
    try {
        ParseAttacks(GetParam().text, "Level_9.json");
        // Reached when the record was accepted. The text is cut to 200 characters because one row
        // is over two megabytes long.
        FAIL() << "accepted " << GetParam().text.substr(0, 200);
    } catch (const LevelRecordError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("Level_9.json"), std::string::npos) << m;
        EXPECT_NE(m.find(GetParam().mentions), std::string::npos) << m;
        EXPECT_NE(m.find(GetParam().mentions2), std::string::npos) << m;
        // Holds for the huge rows as well: a value of 5000 letters must be shortened, not copied
        // whole into the message.
        EXPECT_LT(m.size(), 400u) << "a message quotes a bad value only in part";
    }
}

// Two rows can differ in which rule catches them: with the single path of "$", numPaths 3 breaks
// its own range of 1 to 2, while numPaths 2 is in range and fails against pathNodes. The very
// large whole numbers must be refused by range and not wrap: 18446744073709551615 is 2^64 - 1 and
// would turn into -1 if it were cut to a signed integer. The nesting row opens 100000 brackets, so
// depth has to be limited before recursion can exhaust the stack.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelRecordRefuses,
    ::testing::Values(
        Bad(R"({$,)", "JSON", "JSON"),
        Bad(R"([1, 2])", "object", "object"),
        Bad(R"({"speed": "fast", $})", "\"speed\"", "number"),
        Bad(R"({"colorBall": 4.5, $})", "\"colorBall\"", "whole"),
        Bad(R"({"numPaths": 3, $})", "\"numPaths\"", "from 1 to 2"),
        Bad(R"({"numPaths": 0, $})", "\"numPaths\"", "from 1 to 2"),
        Bad(R"({"numPaths": 2, $})", "pathNodes", "numPaths"),
        Bad(R"({"attacks": [{"listBalls": "1"}], "pathNodes": [[]]})", "path 1", "no node"),
        Bad(R"({"attacks": [{"listBalls": "1"}]})", "pathNodes", "missing"),
        Bad(R"({"attacks": [{"listBalls": "1"}], "pathNodes": [[[0,"x"], [1, 1]]]})", "pathNodes", "numbers"),
        Bad(R"({"itemConfig": {"gapTime": true}, $})", "itemConfig.gapTime", "number"),
        Bad(R"({"attacks": [{"ballFrom": 0, "ballTo": 4}], "pathNodes": [[[0,0],[1,0]]]})", "wave 1", "ballFrom"),
        Bad(R"({"attacks": [{"listBalls": "1"}, {"ballFrom": 5, "ballTo": 4}], "pathNodes": [[[0,0],[1,0]]]})", "wave 2", "above ballTo"),
        Bad(R"({"attacks": [{"listBalls": "1 2i"}], "pathNodes": [[[0,0],[1,0]]]})", "wave 1", "listBalls"),
        Bad(R"({"attacks": [{"ballFrom": 1, "ballTo": 1}, {"listBalls": "3 ix 2"}], "pathNodes": [[[0,0],[1,0]]]})", "wave 2", "\"ix\""),
        Bad(R"({"shooterType": "Sideways", $})", "shooterType", "Rotate"),
        // Numbers no double holds, and numbers that would run away in play.
        Bad(R"({"speed": 1e999, $})", "JSON", "1e999"),
        Bad(R"({"speed": 1e300, $})", "\"speed\"", "at most 10"),
        Bad(R"({"speed": 0, $})", "\"speed\"", "above 0"),
        Bad(R"({"speed": -0.5, $})", "\"speed\"", "above 0"),
        Bad(R"({"score": 0, $})", "\"score\"", "from 1"),
        Bad(R"({"colorBall": 18446744073709551615, $})", "\"colorBall\"", "from 1 to 6"),
        Bad(R"({"maxSameBalls": -9223372036854775808, $})", "\"maxSameBalls\"", "from 1"),
        Bad(R"({"itemConfig": {"randomCoef": -1e300}, $})", "itemConfig.randomCoef", "from"),
        Bad(R"({"cannonPosition": [0, 1e300], $})", "cannonPosition", "from -100 to 100"),
        Bad(R"({"attacks": [{"listBalls": "1"}], "pathNodes": [[[0,0],[1e300,0]]]})", "path 1", "from -100 to 100"),
        Bad(R"({"attacks": [{"ballFrom": 1, "ballTo": 2000000000}], "pathNodes": [[[0,0],[1,0]]]})", "wave 1", "ballTo"),
        Bad(R"({"attacks": [{"listBalls": "1", "delay": -1}], "pathNodes": [[[0,0],[1,0]]]})", "wave 1", "delay"),
        Bad(R"({"attacks": [{"ballFrom": 1, "ballTo": 3, "numBlack": -3}], "pathNodes": [[[0,0],[1,0]]]})", "wave 1", "numBlack"),
        // Records that load but cannot be played.
        Bad(R"({"attacks": [{"listBalls": "1"}], "pathNodes": [[[0,0]]]})", "path 1", "one node"),
        Bad(R"({"attacks": [{"listBalls": "1"}], "pathNodes": [[[2,2],[2,2],[2,2]]]})", "path 1", "one point"),
        Bad(R"({"quad": "QuadMoon", $})", "\"quad\"", "QuadMeadow"),
        Bad(R"({"paths": "PathHolders", $})", "\"paths\"", "PathHolder"),
        Bad(R"({"attacks": [], "pathNodes": [[[0,0],[1,0]]]})", "attacks", "no wave"),
        Bad(R"({"pathNodes": [[[0,0],[1,0]]]})", "attacks", "no wave"),
        // Size and nesting: refused by their measure, and a message quotes only the start of a value.
        Bad(R"({"x": )" + std::string(100000, '[') + std::string(100000, ']') + R"(, $})", "nests", "deep"),
        Bad(R"({"quad": ")" + std::string(5000, 'Q') + R"(", $})", "\"quad\"", "..."),
        Bad(R"({"speed": [[1], [2], 3], $})", "\"speed\"", "a list of 3"),
        Bad(R"({"pad": ")" + std::string(2 << 20, ' ') + R"(", $})", "bytes", "at most")));

TEST(LevelRecord, MissingFileIsRefusedByName) {
    // No level file is expected under this number, so the load must fail with the record error and
    // name the file it looked for.
    try {
        LoadAttacks(987654);
        FAIL();
    } catch (const LevelRecordError& e) {
        EXPECT_NE(std::string(e.what()).find("Level_987654.json"), std::string::npos) << e.what();
    }
}

TEST(LevelRecord, ShippedLevelsAllLoad) {
    int found = 0;
    for (int level = 1; level <= 50; ++level) {
        std::error_code ec;
        // Gaps in the numbering are skipped. The error_code overload reports a failed lookup as
        // false instead of throwing.
        if (!std::filesystem::exists(engine::DataPath("levels/" + LevelRecordName(level) + ".json"), ec)) continue;
        EXPECT_NO_THROW(LoadAttacks(level)) << LevelRecordName(level);
        ++found;
    }
    // Without this floor a wrong data directory would skip all fifty numbers and the test would
    // pass with nothing loaded.
    EXPECT_GE(found, 3);
}

// A wave string and the pieces it must give, in order, each as type, any-color flag and number of
// ice layers.
struct WaveCase {
    const char* list;
    std::vector<WavePiece> pieces;
};

using T = SphereKinds::Type;
class WaveGrammar : public ::testing::TestWithParam<WaveCase> {};

TEST_P(WaveGrammar, ReadsPieces) {
    auto got = ParseWaveList(GetParam().list);
    const auto& want = GetParam().pieces;
    // Stops the test on a different count, because the loop below indexes got by the size of want.
    ASSERT_EQ(got.size(), want.size()) << GetParam().list;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].type, want[i].type) << GetParam().list << " piece " << i;
        EXPECT_EQ(got[i].anyColor, want[i].anyColor) << GetParam().list << " piece " << i;
        EXPECT_EQ(got[i].iceLayers, want[i].iceLayers) << GetParam().list << " piece " << i;
    }
}

// Blanks matter inside a string: the two between 2 and 3 yield an empty piece with no type, so "1
// 2  3" gives four pieces. Leading and trailing blanks yield none, and tab and newline separate
// like a space. An ice mark takes the digit after it as the layer count and drops the type before
// it, so "3i1" is one layer with no type and "hi3" is three layers without Hidden. The "n" keeps
// its any-color flag with ice: "ni2" is any color under two layers. An unknown "x" becomes a piece
// with no type.
INSTANTIATE_TEST_SUITE_P(
    Table, WaveGrammar,
    ::testing::Values(
        WaveCase{"1 2  3", {{T::Sphere1, false, 0}, {T::Sphere2, false, 0}, {std::nullopt, false, 0}, {T::Sphere3, false, 0}}},
        WaveCase{"  6\th\nb g a ", {{T::Sphere6, false, 0}, {T::Hidden, false, 0}, {T::Black, false, 0}, {T::Ghost, false, 0}, {T::BombTime, false, 0}}},
        WaveCase{"ni2 i1 3i1 x", {{std::nullopt, true, 2}, {std::nullopt, false, 1}, {std::nullopt, false, 1}, {std::nullopt, false, 0}}},
        WaveCase{"n hi3", {{std::nullopt, true, 0}, {std::nullopt, false, 3}}}));

TEST(WaveGrammar, RefusesAnIceMarkWithoutItsDigit) {
    // Here the string ends right after the "i"; in the next line a letter stands where the digit
    // belongs.
    EXPECT_THROW(ParseWaveList("1 2i"), WaveListError);
    EXPECT_THROW(ParseWaveList("1 iq 2"), WaveListError);
    EXPECT_NO_THROW(ParseWaveList("1 i9i"));  // only the first "i" carries the count
}

TEST(GameConfig, ReadsKnownFieldsAndRefusesWrongTypes) {
    // The unknown key "other" is passed over without an error.
    GameConfig c = GameConfig::FromJson(R"({"rewardedVideoPeriod": 90, "adsConfig": {"iosBanner": "b1"}, "other": 1})");
    EXPECT_EQ(c.rewardedVideoPeriod, 90);
    EXPECT_EQ(c.adsConfig.iosBanner, "b1");
    // The whole numbers lie just outside what 32 bits can hold: 4294967296 is 2^32 and would wrap
    // to 0, and -2147483649 is one below the smallest signed value. 1e999 is too large for a
    // double, and the last row gives a list where text is expected.
    for (const char* bad : {R"({"adPeriod": "x"})", R"({"adPeriod": 1e999})", R"({"adPeriod": 4294967296})",
                            R"({"adPeriod": -2147483649})", R"({"iosAppID": [1, [2]]})"})
        EXPECT_THROW(GameConfig::FromJson(bad), std::runtime_error) << bad;
}

}  // namespace
