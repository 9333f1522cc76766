/*
 * Runs the soak tool over small ranges of levels and seeds and reads its two streams: one JSON
 * line per game in out, messages and the summary in log. It also checks how range text is refused
 * and parsed.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "tools/BotRun.h"
#include "tools/Soak.h"

namespace {

TEST(Soak, PlaysEveryLevelAndSeedOnceEachAndMatchesASingleRun) {
    engine::SetStore(nullptr);
    std::ostringstream out, log;
    // The limit is 60 * 60 * 5 = 18000 frames, five minutes of play at 60 frames a second.
    ASSERT_EQ(RunSoak({1, 2}, {4, 5}, 60 * 60 * 5, out, log), 0) << log.str();
    std::vector<nlohmann::json> lines;
    std::istringstream in(out.str());
    for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
    ASSERT_EQ(lines.size(), 4u);
    // Seeds run inside levels: (1, 4), (1, 5), (2, 4), (2, 5). So the last line is level 2 with
    // seed 5, the game replayed below.
    EXPECT_EQ(lines[1]["level"], 1);
    EXPECT_EQ(lines[1]["seed"], 5);
    EXPECT_EQ(lines[2]["level"], 2);
    EXPECT_GT(lines[3]["peakMB"].get<double>(), 0);
    EXPECT_NE(log.str().find("4 levels"), std::string::npos) << log.str();
    // The same game as a run of its own.
    const AutoPlayResult single = PlayLevelHeadless(2, 5, 60 * 60 * 5);
    engine::SceneManager::Shutdown();
    EXPECT_EQ(lines[3]["score"], single.score);
    EXPECT_EQ(lines[3]["frames"], single.frames);
}

TEST(Soak, ARefusedLevelEndsTheRunWithItsMessage) {
    std::ostringstream out, log;
    EXPECT_EQ(RunSoak({987654, 987654}, {1, 1}, 100, out, log), 1);
    EXPECT_NE(log.str().find("Level_987654.json"), std::string::npos) << log.str();
    // A refused level must leave no partial line for a reader of the JSON.
    EXPECT_TRUE(out.str().empty());
}

TEST(Soak, RangesAreRefusedWithWhatTheyTake) {
    for (const char* good : {"1-10", "7", "0-0"}) EXPECT_EQ(SoakRangeProblem(good, 0, 100), "") << good;
    for (const char* bad : {"10-1", "-5", "1-", "a-b", "1-2-3", "0-101", ""}) EXPECT_NE(SoakRangeProblem(bad, 0, 100), "") << bad;
    EXPECT_EQ(ParseSoakRange("3-9").first, 3);
    EXPECT_EQ(ParseSoakRange("3-9").last, 9);
    EXPECT_EQ(ParseSoakRange("4").last, 4);
}

}  // namespace
