// The built program, run as a level designer's script or a CI job runs it: exit status and output.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

using ProgramRun::Outcome;
using ProgramRun::Slurp;

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        program_ = fs::path(GP_TEST_BINARY_DIR) / "glimmerpop";
        if (!fs::exists(program_)) GTEST_SKIP() << "the program is not built: " << program_;
        dir_ = fs::temp_directory_path() / ("glimmerpop-cli-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }

    Outcome Start(const std::string& args, const std::string& env = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy") {
        return ProgramRun::Run("env " + env + " '" + program_.string() + "' " + args, dir_);
    }

    // The shipped data with level 1's record replaced by `text`.
    std::string DataWithLevelOne(const std::string& text) {
        const fs::path data = dir_ / "data";
        fs::copy(fs::path(GP_SOURCE_DATA_DIR), data, fs::copy_options::recursive);
        std::ofstream(data / "levels" / "Level_1.json") << text;
        return data.string();
    }

    fs::path program_, dir_;
};

TEST_F(CommandLine, AHeadlessAutoPlayerRunIsRepeatableForItsSeed) {
    // With items and boosters, and on aim alone.
    for (const char* bot : {"--bot", "--bot-plain"}) {
        const std::string args = std::string("--headless ") + bot + " --level 1 --seed 3 --frames 600";
        const Outcome a = Start(args);
        const Outcome b = Start(args);
        ASSERT_EQ(a.status, 0) << bot << ": " << a.err;
        EXPECT_NE(a.out.find("\"level\": 1"), std::string::npos) << a.out;
        EXPECT_EQ(a.out, b.out) << bot;
    }
}

// A refused or missing level record fails the run with the loader's message, not a line that
// reads like a level played.
TEST_F(CommandLine, AnUnplayableLevelFailsTheAutoPlayerRunWithItsMessage) {
    struct Case {
        const char* record;  // null: the level does not exist
        const char* says;
    };
    for (Case c : {Case{nullptr, "Level_999.json"},
                   Case{R"({"attacks": [{"listBalls": "1 2 i"}], "pathNodes": [[[0,0],[1,0]]]})", "listBalls"},
                   Case{"{\"speed\": ", "not valid JSON"}}) {
        const std::string args = c.record ? "--data '" + DataWithLevelOne(c.record) + "' --level 1" : "--level 999";
        const Outcome r = Start("--headless --bot --seed 1 --frames 300 " + args);
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        if (c.record) fs::remove_all(dir_ / "data");
    }
}

TEST_F(CommandLine, WaypointsArePrintedAsJsonAndAnUnknownOptionShowsTheUsage) {
    const Outcome w = Start("--waypoints 1");
    EXPECT_EQ(w.status, 0) << w.err;
    EXPECT_EQ(w.out.rfind("{\"level\":1,\"paths\":[[[", 0), 0u) << w.out.substr(0, 80);
    const Outcome u = Start("--no-such-option");
    EXPECT_EQ(u.status, 2);
    EXPECT_NE(u.err.find("--level"), std::string::npos) << u.err;
}

// With no display SDL falls back to a driver that shows nothing: the game says so and stops
// instead of running unseen.
TEST_F(CommandLine, AWindowedStartWithoutADisplaySaysSoAndStops) {
    const Outcome r = Start("--frames 5 --data-dir '" + (dir_ / "saves").string() + "'", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("glimmerpop:"), r.err.rfind("glimmerpop:")) << "one line of ours: " << r.err;
}

}  // namespace
