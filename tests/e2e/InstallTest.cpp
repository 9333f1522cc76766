// The installed program finds its data wherever the install tree is put: installed into one
// prefix, moved to another, and started from an unrelated folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Gives each test a scratch folder named after the process id. When the program is not built,
// SetUp skips before dir_ is set, and TearDown, which still runs, finds it empty and removes
// nothing.
class Installed : public ::testing::Test {
protected:
    void SetUp() override {
        build_ = fs::path(GP_TEST_BINARY_DIR);
        if (!fs::exists(build_ / "glimmerpop")) GTEST_SKIP() << "the program is not built";
        dir_ = fs::temp_directory_path() / ("glimmerpop-install-" + std::to_string(::getpid()));
        // Process ids come round again, so a folder left by a killed run may already be here.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "elsewhere");
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }

    // Runs `program args` from a folder that holds nothing of the game.
    Outcome Run(const fs::path& program, const std::string& args) {
        // The cd and the program share one shell command, so a relative path in the program starts
        // from the empty folder, and a failed cd keeps it from starting.
        return ProgramRun::Run("cd '" + (dir_ / "elsewhere").string() +
                                   "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + program.string() + "' " + args,
                               dir_);
    }

    fs::path build_, dir_;
};

TEST_F(Installed, AMovedInstallStartsTheHomeScreenAndPlaysALevel) {
    const fs::path first = dir_ / "first", moved = dir_ / "moved";
    const std::string install = "cmake --install '" + build_.string() + "' --prefix '" + first.string() + "' >'" +
                                (dir_ / "install.log").string() + "' 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << Slurp(dir_ / "install.log");
    // After the move nothing is left at the first prefix, so a data path fixed at install time
    // would lead nowhere.
    fs::rename(first, moved);
    const fs::path program = moved / "bin" / "glimmerpop";
    ASSERT_TRUE(fs::exists(moved / "share" / "glimmerpop" / "levels" / "Level_1.json"));

    const fs::path shot = dir_ / "home.png";
    const Outcome home = Run(program, "--headless --frames 30 --screenshot '" + shot.string() + "'");
    EXPECT_EQ(home.status, 0) << home.err;
    // A missing screenshot counts as 0 bytes, as file_size would throw on it; one check thus
    // covers both no picture and a nearly empty one.
    EXPECT_GT(fs::exists(shot) ? fs::file_size(shot) : 0, 1000u);

    const Outcome level = Run(program, "--headless --bot --level 1 --seed 1 --frames 300");
    EXPECT_EQ(level.status, 0) << level.err;
    // The run is cut off after 300 frames, before the level can end, so "unfinished" is the
    // expected result.
    EXPECT_NE(level.out.find("{\"level\": 1, \"result\": \"unfinished\""), std::string::npos) << level.out;
}

// Without data the program says where it looked, once, and starts nothing.
TEST_F(Installed, MissingDataNamesEveryFolderLookedIn) {
    fs::create_directories(dir_ / "empty");
    const Outcome given = Run(build_ / "glimmerpop", "--headless --data '" + (dir_ / "empty").string() + "'");
    EXPECT_EQ(given.status, 1);
    EXPECT_NE(given.err.find("no game data found"), std::string::npos) << given.err;
    EXPECT_NE(given.err.find((dir_ / "empty").string()), std::string::npos) << given.err;

    fs::create_directories(dir_ / "alone");
    // Only the program is copied, so no data folder lies beside it and it has to go through its
    // own list of places.
    fs::copy_file(build_ / "glimmerpop", dir_ / "alone" / "glimmerpop");
    const Outcome alone = Run(dir_ / "alone" / "glimmerpop", "--headless --frames 5");
    // Exit status 0 means that data turned up somewhere on this machine, so the message for
    // missing data cannot be tested here.
    if (alone.status == 0) GTEST_SKIP() << "an installed copy of the data was found on this machine";
    EXPECT_EQ(alone.status, 1);
    EXPECT_NE(alone.err.find((dir_ / "alone" / "data").string()), std::string::npos) << alone.err;
    EXPECT_NE(alone.err.find("share/glimmerpop"), std::string::npos) << alone.err;
}

}  // namespace
