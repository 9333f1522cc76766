// Input journals in the process: a scripted hand game recorded and replayed, a journal cut short
// by a kill, and a killed level resumed on the home screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "GameFixture.h"
#include "engine/core/Random.h"
#include "game/level/CarriedPlayState.h"
#include "tools/AutoPlayer.h"
#include "tools/Journal.h"
#include "tools/JournalRecorder.h"
#include "tools/JournalReplay.h"
#include "tools/StateDigest.h"

namespace {

namespace fs = std::filesystem;

struct JournalFixture : GameFixture, ::testing::Test {
    JournalFixture() {
        dir = fs::temp_directory_path() / ("glimmerpop-journal-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Random::Seed(7);
    }
    ~JournalFixture() override {
        JournalRecorder::Start("", "");
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    AutoPlayer& Watch() {
        auto& w = engine::SceneManager::scene().CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
        w.watchOnly = true;
        return w;
    }
    // A player's hand: taps spread over the board, a swap on the cannon, the pause dialog opened
    // with the back key and closed again.
    void PlayByHand(int frames) {
        for (int f = 0; f < frames; ++f) {
            if (f % 45 == 20) engine::Input::PointerDown({120.f + (f * 37) % 480, 300.f + (f * 53) % 500});
            if (f % 45 == 22) engine::Input::PointerUp(engine::Input::pointerPosition());
            if (f == 300) engine::Input::KeyPress(engine::Key::Back);
            if (f == 301) engine::Input::KeyRelease(engine::Key::Back);
            if (f == 360) engine::Input::KeyPress(engine::Key::Back);
            Step();
        }
    }
    fs::path dir;
};

TEST_F(JournalFixture, AHandGameReplaysToTheSameLineAndState) {
    // Ends before the fifth ball falls: a hand game that lets the continue offer open departs
    // in replay (level 2, 900 frames: lost at 711 in replay, still on at 900 live).
    const std::string file = (dir / "hand.journal").string();
    JournalRecorder::Start(file, "");
    OpenLevel(2);
    AutoPlayer& watcher = Watch();
    PlayByHand(600);
    const std::string line = watcher.SoFar().ToJson(), digest = PlayStateDigest();
    JournalRecorder::Stop();
    JournalRecorder::Start("", "");

    const Journal j = ReadJournal(file);
    EXPECT_EQ(j.header.level, 2);
    EXPECT_EQ(j.lastFrame, 600);
    EXPECT_GT(j.frames.size(), 20u);
    const ReplayOutcome r = ReplayHeadless(j);
    EXPECT_EQ(r.result.ToJson(), line);
    EXPECT_EQ(r.digest, digest);
    EXPECT_EQ(r.firstMismatch, -1) << r.DigestJson();
}

// A level played after others starts from what they left (the colour generator's run, the latch
// of the lost-balls offer, the ruby switch); its journal replays in a fresh process as played.
TEST_F(JournalFixture, ALevelPlayedAfterOthersReplaysAsPlayed) {
    const std::string file = (dir / "after.journal").string();
    const CarriedPlayState left{1, 3, 1, false};
    left.Restore();
    JournalRecorder::Start(file, "");
    OpenLevel(12);  // random waves: the colour generator goes on from its carried run
    AutoPlayer& watcher = Watch();
    PlayByHand(600);
    const std::string line = watcher.SoFar().ToJson(), digest = PlayStateDigest();
    JournalRecorder::Stop();
    JournalRecorder::Start("", "");

    CarriedPlayState{}.Restore();
    const Journal j = ReadJournal(file);
    EXPECT_EQ(j.header.carried, left);
    const ReplayOutcome r = ReplayHeadless(j);
    EXPECT_EQ(r.result.ToJson(), line);
    EXPECT_EQ(r.digest, digest);
    EXPECT_EQ(r.firstMismatch, -1) << r.DigestJson();
}

// A kill can cut the file anywhere: what reads is every frame before the cut line, and it
// replays to that frame with the digests it recorded.
TEST_F(JournalFixture, AJournalCutAtAnyByteReplaysToItsLastWholeFrame) {
    const std::string file = (dir / "whole.journal").string();
    JournalRecorder::Start(file, "");
    OpenLevel(3);
    PlayByHand(600);
    JournalRecorder::Stop();
    JournalRecorder::Start("", "");
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const size_t header = text.find('\n') + 1;

    std::mt19937 pick(20261225);
    for (int i = 0; i < 4; ++i) {
        const size_t cut = std::uniform_int_distribution<size_t>(header, text.size() - 1)(pick);
        const std::string kept = text.substr(0, cut);
        std::ofstream((dir / "cut.journal").string(), std::ios::binary) << kept;
        // The last line ending in a newline is the last whole frame.
        const size_t end = kept.rfind('\n');
        const size_t start = kept.rfind('\n', end - 1) + 1;
        int64_t expected = 0;
        if (end >= header) {
            const std::string last = kept.substr(start, end - start);
            expected = std::stoll(last.substr(last.find("\"f\":") + 4));
        }
        const Journal j = ReadJournal((dir / "cut.journal").string());
        EXPECT_EQ(j.lastFrame, expected) << "cut at byte " << cut;
        EXPECT_EQ(j.wholeBytes, end + 1) << "cut at byte " << cut;
        const ReplayOutcome r = ReplayHeadless(j);
        EXPECT_EQ(r.frames, expected) << "cut at byte " << cut;
        EXPECT_EQ(r.firstMismatch, -1) << "cut at byte " << cut << ": " << r.DigestJson();
    }
}

// The program died mid-level: the home screen resumes it at the frame it reached, paused with
// the pause dialog up, and the journal goes on from there.
TEST_F(JournalFixture, AKilledLevelResumesPausedAtTheFrameItReached) {
    const std::string folder = dir.string(), file = JournalRecorder::LevelInPlayFile(folder);
    JournalRecorder::Start("", folder);
    OpenLevel(4);
    auto& bot = engine::SceneManager::scene().CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
    (void)bot;
    std::map<int64_t, std::string> digests;
    for (int f = 1; f <= 437; ++f) {
        Step();
        digests[f] = PlayStateDigest();
    }
    fs::copy_file(file, dir / "at-kill.journal");  // what a kill leaves: every line written so far
    JournalRecorder::Start("", "");
    engine::SceneManager::Shutdown();
    fs::rename(dir / "at-kill.journal", file);

    JournalRecorder::Start("", folder);
    RegisterGameScenes();
    engine::SceneManager::LoadScene(SCENE_HOME);
    engine::SceneManager::ApplyPendingLoad();
    Step(3);
    const Journal before = ReadJournal(file);
    ASSERT_GE(before.lastFrame, 437 - kJournalDigestEvery);
    ASSERT_TRUE(ResumeLevel(file));
    Step();
    ASSERT_EQ(scene(), SCENE_PLAY);
    EXPECT_EQ(PlayStateDigest(), digests[before.lastFrame]) << "resumed at frame " << before.lastFrame;
    Step(40);
    ASSERT_TRUE(DialogController::instance);
    EXPECT_TRUE(DialogController::instance->IsDialogShowing(DialogType::Pause));
    const Journal after = ReadJournal(file);
    EXPECT_GT(after.lastFrame, before.lastFrame);
    // The whole journal, kill and resume included, still plays as one game.
    JournalRecorder::Start("", "");
    EXPECT_EQ(ReplayHeadless(after).firstMismatch, -1);
}

}  // namespace
