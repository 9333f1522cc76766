// The golden games: recorded games that must play the same on every build. A change that alters
// play fails here with the first frame whose state differs; when the change is meant, record
// them again with scripts/record-golden.sh.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing .expected file shows up as a
// mismatch with whatever the program printed.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each .journal file is replayed in a process of its own, and its standard output must equal the
// .expected file beside it byte for byte. The checks in the loop do not stop it, so one run
// reports every game that differs.
TEST(GoldenGames, EveryGoldenGameReplaysToItsExpectedLineAndDigest) {
    const fs::path program = fs::path(GP_TEST_BINARY_DIR) / "glimmerpop";
    if (!fs::exists(program)) GTEST_SKIP() << "the program is not built";
    const fs::path golden = fs::path(GP_SOURCE_DATA_DIR) / ".." / "tests" / "golden";
    const fs::path out = fs::temp_directory_path() / ("glimmerpop-golden-" + std::to_string(::getpid()));
    int games = 0;
    for (const auto& entry : fs::directory_iterator(golden)) {
        if (entry.path().extension() != ".journal") continue;
        ++games;
        // replace_extension changes the path it is called on, hence the copy.
        const fs::path expected = fs::path(entry.path()).replace_extension(".expected");
        const std::string cmd = "'" + program.string() + "' --headless --replay '" + entry.path().string() + "' >'" +
                                out.string() + ".out' 2>'" + out.string() + ".err'";
        // This is a wait status, not an exit code: WEXITSTATUS means something only once WIFEXITED
        // holds.
        const int raw = std::system(cmd.c_str());
        const std::string got = Slurp(out.string() + ".out"), err = Slurp(out.string() + ".err");
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0)
            << entry.path().filename() << ": " << err << got
            << "(when the change of play is meant: scripts/record-golden.sh)";
        EXPECT_EQ(got, Slurp(expected)) << entry.path().filename() << ": " << err
                                        << "(when the change of play is meant: scripts/record-golden.sh)";
    }
    std::error_code ec;
    fs::remove(out.string() + ".out", ec);
    fs::remove(out.string() + ".err", ec);
    // Without this an empty folder would pass with nothing replayed.
    EXPECT_GT(games, 0) << "no golden game in " << golden;
}

}  // namespace
