/*
 * Plays short looping songs through streams that keep one synthesised turn on disk, and checks
 * that what comes back from the file equals the song rendered whole, sample for sample. The
 * fixture gives each test a private folder, and the tests follow one pattern: play a turn so that
 * the file gets written, disturb the file or the folder, then open another stream on it. How much
 * a stream had to synthesise tells whether it read the file or made the sound itself. The last
 * test stands apart and checks how the user's cache folder is chosen from the environment.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/SynthCache.h"
#include "engine/audio/SynthSong.h"
#include "engine/audio/SynthStream.h"
#include "engine/core/DataDir.h"

using namespace engine::synth;
namespace fs = std::filesystem;

namespace {

// Two seconds, a note held over the seam and an echo: the turn a stream measures before it plays.
Song Loop(float pitch) {
    Song s;
    s.name = "Tune";
    s.bpm = 120;
    s.beats = 4;
    s.loop = true;
    s.channels = 2;
    s.echoes = {Echo{0.3f, 0.05f, 0.5f, 3000.f, 0.5f}};
    Instrument ins;
    Tone t;
    t.wave = Waveform::Triangle;
    t.env = {0.01f, 0.2f, 0.6f, 0.4f};
    ins.tones = {t};
    ins.pan = 0.3f;
    ins.echoSend = 0.5f;
    // The last note starts at beat 3.5 and lasts one beat, so it ends at 4.5, half a beat (0.25 s)
    // past the end of the loop.
    s.parts = {Part{ins, {Note{0.0, 0.5, pitch, 1.f}, Note{1.5, 1.0, pitch + 3, 0.8f}, Note{3.5, 1.0, pitch + 7, 0.9f}}}};
    return s;
}

// Writes `bytes` over the file at `at`.
void Patch(const std::string& path, std::streamoff at, const std::string& bytes) {
    // Opening for both reading and writing keeps the rest of the file; opening for writing alone
    // would empty it first.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(at);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Changes one bit of the byte at `at`, so the new byte is sure to differ from the old one. The
// offset must lie inside the file.
void Flip(const std::string& path, std::streamoff at) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(at);
    const char c = static_cast<char>(in.get() ^ 0x10);
    in.close();
    Patch(path, at, std::string(1, c));
}

class SynthCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart and the counter keeps the tests of one run
        // apart. The folder is removed rather than created, so a test that needs it before a
        // stream has run must create it itself.
        static int n = 0;
        dir_ = fs::temp_directory_path() / ("synthcache-" + std::to_string(getpid()) + "-" + std::to_string(n++));
        fs::remove_all(dir_);
        cache_ = (dir_ / "cache").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Reads `turns` turns of `stream` in uneven pieces and checks every sample against the song
    // rendered whole.
    static void ExpectRendered(LoopStream& stream, const Song& song, double turns, std::size_t piece = 777) {
        // Halving the size to get frames holds for two-channel songs, which is what Loop makes.
        // The comparison starts at frame 0, so the stream must stand at the start of a turn when
        // it is passed in.
        const std::vector<int16_t> whole = Render(song)->samples();
        const std::size_t frames = whole.size() / 2, total = static_cast<std::size_t>(turns * static_cast<double>(frames));
        std::vector<int16_t> buf;
        // The piece size changes on every read but stays between 1 and 5003, so the loop moves on
        // each time. From 777 it goes to 5439 % 5003 + 1 = 437, then to 3060 and 1409.
        for (std::size_t at = 0; at < total; piece = piece * 7 % 5003 + 1) {
            const std::size_t n = std::min(piece, total - at);
            buf.resize(n * 2);
            // A fatal assertion needs a function that returns void, and it leaves this helper, not
            // the test that called it.
            ASSERT_EQ(stream.Read(buf.data(), n), n);
            for (std::size_t i = 0; i < buf.size(); ++i)
                if (buf[i] != whole[(at * 2 + i) % whole.size()]) {
                    // One report is enough: after a first difference the rest of the turn would
                    // usually differ too and flood the log.
                    ADD_FAILURE() << "frame " << at + i / 2 << " differs from the rendered song";
                    return;
                }
            at += n;
        }
    }
    // The name must match the one Loop gives its songs. Songs of different pitch therefore share
    // this path.
    std::string File() const { return TurnFilePath(cache_, "Tune"); }
    std::size_t FilesIn(const fs::path& d) const {
        std::error_code ec;
        std::size_t n = 0;
        // With the error code overloads a missing or unreadable folder ends the loop instead of
        // throwing, so a folder that does not exist counts as 0.
        for (fs::directory_iterator it(d, ec), end; !ec && it != end; it.increment(ec)) ++n;
        return n;
    }

    fs::path dir_;
    std::string cache_;
};

}  // namespace

TEST_F(SynthCacheTest, AKeptTurnPlaysAsTheSynthesisedOneTurnAfterTurnAndSavesTheSynthesis) {
    const Song song = Loop(69.f);
    auto score = std::make_shared<const LoopScore>(song);
    {
        LoopStream first(score, cache_);
        ExpectRendered(first, song, 2.5);
        // Of the 2.5 turns read, the count covers one, so the other 1.5 came from the file this
        // same stream had written.
        EXPECT_EQ(first.synthesised(), score->frames()) << "only the first turn is synthesised; the rest is read back";
    }
    ASSERT_TRUE(fs::exists(File()));
    EXPECT_EQ(FilesIn(cache_), 1u) << "no temporary file is left";
    LoopStream again(score, cache_);
    ExpectRendered(again, song, 1.5, 4096);
    EXPECT_EQ(again.synthesised(), 0);
    // The next run: a score made afresh reads the file without measuring or synthesising.
    auto nextRun = std::make_shared<const LoopScore>(song);
    LoopStream later(nextRun, cache_);
    // Starting with a single frame gives reads of 1, 8, 57, 400 and 2801 frames, so file reads are
    // tried at very small sizes too.
    ExpectRendered(later, song, 2.5, 1);
    EXPECT_EQ(later.synthesised(), 0);
    EXPECT_FALSE(nextRun->measured());
}

TEST_F(SynthCacheTest, ARefusedFileIsSynthesisedAgainAndReplaced) {
    const Song song = Loop(69.f);
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas below cannot capture anything and get the path
        // as their argument.
        void (*damage)(const std::string& path);
    };
    // Samples are 16 bits in two channels, so a frame takes 4 bytes: the cut of 2 bytes leaves
    // half a frame, while the 4 zero bytes add exactly one whole frame.
    const Case cases[] = {
        {"a frame changed", [](const std::string& p) { Flip(p, 48 + 20001); }},
        {"cut short", [](const std::string& p) { fs::resize_file(p, fs::file_size(p) - 2); }},
        {"a frame too many", [](const std::string& p) { std::ofstream(p, std::ios::app | std::ios::binary).write("\0\0\0\0", 4); }},
        {"another synthesiser version", [](const std::string& p) {
             const std::uint32_t v = SYNTH_VERSION + 1;  // the version follows the 8-byte magic
             Patch(p, 8, std::string(reinterpret_cast<const char*>(&v), 4));
         }},
        {"not a turn file", [](const std::string& p) { std::ofstream(p, std::ios::binary) << "RIFF....WAVEfmt "; }},
        {"empty", [](const std::string& p) { std::ofstream(p, std::ios::binary | std::ios::trunc); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto score = std::make_shared<const LoopScore>(song);
        {
            // The inner scope closes the writing stream before its file is damaged.
            LoopStream write(score, cache_);
            ExpectRendered(write, song, 1.0);
        }
        c.damage(File());
        LoopStream refused(score, cache_);
        ExpectRendered(refused, song, 2.2);
        EXPECT_EQ(refused.synthesised(), score->frames()) << "synthesised once more, then read from the file written again";
        // `refused` is still open here, so the new file must be in place as soon as its turn is
        // complete, not when the stream is destroyed.
        LoopStream replaced(score, cache_);
        ExpectRendered(replaced, song, 1.2);
        EXPECT_EQ(replaced.synthesised(), 0);
        // Without this the next case would find a good file and its first stream would have
        // nothing to write.
        fs::remove(File());
    }
    // Another score under the same name is not this one's turn, and takes the file over.
    const Song other = Loop(62.f);
    {
        LoopStream write(std::make_shared<const LoopScore>(song), cache_);
        ExpectRendered(write, song, 1.0);
    }
    auto otherScore = std::make_shared<const LoopScore>(other);
    LoopStream refused(otherScore, cache_);
    ExpectRendered(refused, other, 1.5);
    // `other` has the same name and so the same path; a count of 0 would mean that it had accepted
    // the file of `song`.
    EXPECT_GT(refused.synthesised(), 0);
    LoopStream replaced(otherScore, cache_);
    ExpectRendered(replaced, other, 1.0);
    EXPECT_EQ(replaced.synthesised(), 0);
}

TEST_F(SynthCacheTest, AFileThatFailsWhilePlayingIsSynthesisedOnFromWhereItStopped) {
    const Song song = Loop(69.f);
    const std::vector<int16_t> whole = Render(song)->samples();
    for (bool synthesisedFirst : {false, true}) {
        SCOPED_TRACE(synthesisedFirst ? "a stream that wrote the file itself" : "a stream that found the file");
        // In the first round there is no file yet; removing a missing file returns false and does
        // not throw.
        fs::remove(File());
        auto score = std::make_shared<const LoopScore>(song);
        std::unique_ptr<LoopStream> reading;
        if (synthesisedFirst) {
            reading = std::make_unique<LoopStream>(score, cache_);
            // Exactly one turn leaves the stream at the seam, so the next read starts at the top
            // of the turn in both branches.
            ExpectRendered(*reading, song, 1.0);
        } else {
            LoopStream write(score, cache_);
            ExpectRendered(write, song, 1.0);
            reading = std::make_unique<LoopStream>(score, cache_);
        }
        // The stream that wrote the file has already synthesised a turn, so the later check looks
        // for growth and not for a fixed count.
        const std::int64_t before = reading->synthesised();
        // Dividing before doubling keeps the size even, so the split falls between frames: 100
        // frames would give 33 * 2 = 66 samples.
        std::vector<int16_t> start(static_cast<std::size_t>(score->frames()) / 3 * 2);
        ASSERT_EQ(reading->Read(start.data(), start.size() / 2), start.size() / 2);
        fs::resize_file(File(), 48 + 100);  // cut under the open stream
        EXPECT_TRUE(std::equal(start.begin(), start.end(), whole.begin()));
        // The rest runs exactly to the end of the turn, which puts the stream back at frame 0 for
        // the ExpectRendered call below.
        std::vector<int16_t> rest(whole.size() - start.size());
        ASSERT_EQ(reading->Read(rest.data(), rest.size() / 2), rest.size() / 2);
        EXPECT_TRUE(std::equal(rest.begin(), rest.end(), whole.begin() + static_cast<std::ptrdiff_t>(start.size())))
            << "the rest of the turn is synthesised from where the file stopped";
        EXPECT_GT(reading->synthesised(), before);
        ExpectRendered(*reading, song, 1.3);  // the next turn is kept in a new file ...
        LoopStream after(score, cache_);
        ExpectRendered(after, song, 1.0);
        EXPECT_EQ(after.synthesised(), 0);  // ... which the next stream reads
    }
}

TEST_F(SynthCacheTest, AFolderThatCannotBeWrittenMeansNoCache) {
    const Song song = Loop(69.f);
    auto score = std::make_shared<const LoopScore>(song);
    fs::create_directories(dir_);
    std::ofstream(dir_ / "file") << "a file, not a folder";
    // The parent of this cache path is a regular file, so the folder cannot be created whatever
    // the user's rights are.
    LoopStream stream(score, (dir_ / "file" / "cache").string());
    ExpectRendered(stream, song, 2.5);
    EXPECT_GE(stream.synthesised(), static_cast<std::int64_t>(2.5 * static_cast<double>(score->frames())));
    EXPECT_EQ(FilesIn(dir_), 1u);
    // No folder given: no cache, as before.
    LoopStream plain(score);
    ExpectRendered(plain, song, 1.2);
    // With a cache the count would stop at one turn; 1.2 turns read without one must pass it.
    EXPECT_GT(plain.synthesised(), score->frames());
}

TEST_F(SynthCacheTest, HalfATurnIsNeverKeptAndLeftoversOfAnEndedRunAreSwept) {
    const Song song = Loop(69.f);
    auto score = std::make_shared<const LoopScore>(song);
    fs::create_directories(cache_);
    const fs::path old = File() + ".999999-0.tmp", live = File() + ".999998-0.tmp";
    std::ofstream(old) << "left by a run that ended mid-turn";
    std::ofstream(live) << "another run writing now";
    // Two hours of age mark this file as a leftover. `live` keeps its write time of a moment ago
    // and has to survive the sweep.
    fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(2));
    {
        LoopStream cut(score, cache_);  // a cross-fade in the middle of the first turn
        ExpectRendered(cut, song, 0.5);
    }
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_EQ(FilesIn(cache_), 1u) << "the cut stream's own temporary file is gone";
}

TEST(UserCacheFolderTest, FollowsXdgThenHome) {
    struct Env {
        const char *xdg, *home, *want;
    };
    const Env cases[] = {
        {"/x/cache", "/home/p", "/x/cache/app"},
        {"relative/cache", "/home/p", "/home/p/.cache/app"},  // XDG paths must be absolute
        {nullptr, "/home/p", "/home/p/.cache/app"},
        {nullptr, nullptr, ""},
    };
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    // Copies are needed because setenv and unsetenv may invalidate what getenv returned.
    // Afterwards the old pointers serve just to tell an unset variable from an empty one.
    const std::string savedXdg = xdg ? xdg : "", savedHome = home ? home : "";
    auto set = [](const char* name, const char* value) {
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    };
    for (const Env& e : cases) {
        set("XDG_CACHE_HOME", e.xdg);
        set("HOME", e.home);
        // A non-fatal check, so a failing case still reaches the lines that restore the
        // environment for the rest of the process.
        EXPECT_EQ(engine::UserCacheFolder("app"), e.want) << (e.xdg ? e.xdg : "-") << " " << (e.home ? e.home : "-");
    }
    set("XDG_CACHE_HOME", xdg ? savedXdg.c_str() : nullptr);
    set("HOME", home ? savedHome.c_str() : nullptr);
}
