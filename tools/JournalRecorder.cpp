/*
 * Hooks into scene loading and the input's frame observer to journal each play scene as it runs.
 * WillLoad ends the level before and takes the header, Loaded opens the files, and OnFrame then
 * writes input, screen changes and periodic digests to up to two journals: one at a path the
 * caller names, and one in the save folder that is removed when the level completes or is left.
 * All of it shares one Recording. A caller replaying a journal brackets the replay with
 * BeginCatchUp and EndCatchUp, so that nothing is written until play goes on from its last frame.
 */
#include "tools/JournalRecorder.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/GuardedStore.h"
#include "engine/storage/SqliteStore.h"
#include "engine/time/Time.h"
#include "game/level/GameRules.h"
#include "game/level/MainController.h"
#include "meta/progress/LevelController.h"
#include "tools/StateDigest.h"
#include "ui/screens/GameScenes.h"

namespace {

// `record` stays on disk after the level, while `autoJournal` lives only as long as the level is
// in play. `active` means frames are being counted, whether or not a file could be opened.
struct Recording {
    bool installed = false;
    std::string recordFile, autoFile;
    JournalWriter record, autoJournal;
    std::optional<JournalHeader> header;  // taken before the play scene is built
    bool active = false;
    bool catchingUp = false;
    int64_t frame = 0;
    JournalScreen screen;
};

// The hooks are plain functions with no object of their own, so they meet in this one instance,
// built on first use.
Recording& R() {
    static Recording r;
    return r;
}

JournalScreen ScreenNow() { return {engine::Screen::width(), engine::Screen::height(), engine::Screen::density()}; }

void RemoveAutoJournal() {
    Recording& r = R();
    // Only a journal this recorder has open is removed. A file left by an earlier program stays
    // until a new level overwrites it or a replay takes it up.
    if (!r.autoJournal.open()) return;
    r.autoJournal.Close();
    std::error_code ec;
    std::filesystem::remove(r.autoFile, ec);
}

// The level ends or is left: the --record file keeps it, the journal of the level in play goes.
void EndLevel() {
    Recording& r = R();
    if (!r.active) return;
    if (r.record.open()) {
        // A closing digest, so the final state can be checked even when the last frame is not a
        // multiple of kJournalDigestEvery.
        r.record.Digest(r.frame, PlayStateDigest());
        r.record.Close();
    }
    RemoveAutoJournal();
    r.active = false;
}

// Runs as a frame's input arrives, before the frame is played, so the state seen here is still
// that of the frame before.
void OnFrame(const std::vector<engine::InputEvent>& events) {
    Recording& r = R();
    if (!r.active) return;
    ++r.frame;
    if (r.catchingUp) return;
    if (!r.record.open() && !r.autoJournal.open()) return;
    const int64_t done = r.frame - 1;  // the frame whose state stands now
    // With a digest every 10 frames, the call for frame 11 writes the digest of frame 10 and then
    // the input of 11, which keeps the frame numbers in the file from going back.
    if (done > 0 && done % kJournalDigestEvery == 0) {
        const std::string d = PlayStateDigest();
        r.record.Digest(done, d);
        r.autoJournal.Digest(done, d);
    }
    JournalFrame f;
    f.events = events;
    // The size is compared with the last one noted, so a resize is written once, in the first
    // frame that sees it.
    if (const JournalScreen now = ScreenNow(); !(now == r.screen)) {
        f.screen = now;
        r.screen = now;
    }
    if (!f.events.empty() || f.screen) {
        r.record.Frame(r.frame, f);
        r.autoJournal.Frame(r.frame, f);
    }
    // A finished level is no longer in play: nothing to resume.
    if (r.autoJournal.open() && MainController::instance &&
        MainController::instance->status == MainController::Status::Completed)
        RemoveAutoJournal();
}

void WillLoad(int index) {
    // Comes first, because the closing digest needs the old scene's state and the load is about to
    // replace it.
    EndLevel();
    Recording& r = R();
    r.header.reset();
    // Taken here and not in Loaded, so that the seed, generator state, clock and settings are
    // those from before the scene is built.
    if (index == SCENE_PLAY && !r.catchingUp) r.header = JournalRecorder::HeaderNow(LevelController::GetCurrentLevel());
}

void Loaded(int index) {
    Recording& r = R();
    // WillLoad clears the header on every load, so one found here belongs to this very scene.
    if (index != SCENE_PLAY || r.catchingUp || !r.header) return;
    r.active = true;
    r.frame = 0;
    r.screen = r.header->screen;
    if (!r.recordFile.empty() && !r.record.Create(r.recordFile, *r.header))
        std::fprintf(stderr, "glimmerpop: cannot write the journal %s\n", r.recordFile.c_str());
    if (!r.autoFile.empty() && !r.autoJournal.Create(r.autoFile, *r.header))
        std::fprintf(stderr, "glimmerpop: cannot keep the journal of the level in play in %s\n", r.autoFile.c_str());
}

}  // namespace

// Must be called at the moment the level is to be replayed from, since it reads the live
// generator, clock, pointer and settings.
JournalHeader JournalRecorder::HeaderNow(int level) {
    JournalHeader h;
    h.rules = kGameRulesVersion;
    h.level = level;
    h.recordDigest = LevelRecordDigest(level);
    h.seed = engine::Random::CurrentSeed();
    h.random = engine::Random::State();
    h.timeFrame = engine::Time::frameCount();
    h.timeNow = engine::Time::nowExact();
    h.timeScale = engine::Time::timeScale();
    h.screen = ScreenNow();
    h.pointer = engine::Input::pointerPosition();
    h.pointerHeld = engine::Input::pointerHeld();
    h.settings = engine::Store().Entries();
    h.carried = CarriedPlayState::Capture();
    return h;
}

// Looks through one GuardedStore to the store inside. Anything but a SqliteStore there has no
// folder and gives an empty string, for which Start keeps no journal of the level in play.
std::string JournalRecorder::SaveFolderOf(const engine::KeyValueStore& store) {
    const engine::KeyValueStore* s = &store;
    if (const auto* guarded = dynamic_cast<const engine::GuardedStore*>(s)) s = &guarded->inner();
    const auto* durable = dynamic_cast<const engine::SqliteStore*>(s);
    return durable ? std::filesystem::path(durable->Path()).parent_path().string() : std::string();
}

std::string JournalRecorder::LevelInPlayFile(const std::string& saveFolder) {
    return (std::filesystem::path(saveFolder) / "level-in-play.journal").string();
}

void JournalRecorder::Start(const std::string& recordFile, const std::string& saveFolder) {
    Recording& r = R();
    // A new choice of files: what was being written is left as it stands.
    r.record.Close();
    r.autoJournal.Close();
    r.active = false;
    r.recordFile = recordFile;
    r.autoFile = saveFolder.empty() ? std::string() : LevelInPlayFile(saveFolder);
    // The hooks go in once; a second set would run WillLoad and Loaded twice for each load. They
    // read the file names from the shared state, so a new choice takes effect from the next play
    // scene.
    if (r.installed) return;
    r.installed = true;
    engine::SceneManager::onSceneWillLoad().push_back(WillLoad);
    engine::SceneManager::onSceneLoaded().push_back(Loaded);
    engine::Input::SetFrameObserver(OnFrame);
}

// Unlike EndLevel this leaves the journal of the level in play on disk, with a last digest, so the
// level can be taken up again later.
void JournalRecorder::Stop() {
    Recording& r = R();
    if (r.active && (r.record.open() || r.autoJournal.open())) {
        const std::string d = PlayStateDigest();
        r.record.Digest(r.frame, d);
        r.autoJournal.Digest(r.frame, d);
    }
    r.record.Close();
    r.autoJournal.Close();
    r.active = false;
}

void JournalRecorder::BeginCatchUp() {
    Recording& r = R();
    // While this is set WillLoad takes no header and Loaded opens nothing, so loading the play
    // scene for the replay does not overwrite the journal being replayed.
    r.catchingUp = true;
    r.active = false;
}

void JournalRecorder::EndCatchUp(const Journal& j, const std::string& file) {
    Recording& r = R();
    r.catchingUp = false;
    if (!r.installed) return;
    r.active = true;
    // Numbering goes on where the journal stopped: with a last frame of 240, the next call of
    // OnFrame is frame 241.
    r.frame = j.lastFrame;
    // The shape the journal last played at: a window of another shape is written as a change.
    r.screen = j.header.screen;
    // The map runs in frame order, so the latest screen change wins.
    for (const auto& [f, fr] : j.frames)
        if (fr.screen) r.screen = *fr.screen;
    // Only the journal of the level in play is continued, cut to its last whole line; a journal
    // replayed from another path is left as it is.
    if (file == r.autoFile && !r.autoJournal.Continue(file, j.wholeBytes))
        std::fprintf(stderr, "glimmerpop: cannot go on with the journal %s\n", file.c_str());
}
