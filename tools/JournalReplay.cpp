/*
 * Plays a recorded level again by rebuilding the state its journal began in and feeding the
 * recorded input through engine::Input's frame source, one journal frame per engine frame.
 * Headless replay, window replay and resuming share the same helpers: StoreOf and RestoreStart set
 * up settings, generator, clock and pointer before the play scene is built, and Playback then
 * hands out events and compares state digests. Resuming is split in two: ResumeLevel parks the
 * journal in Pending and requests the scene, and the scene hooks do the replaying once the load
 * happens. Random state, clock, screen, store and frame source are process-wide, so each path has
 * to set them before the scene loads and clear its frame source afterwards.
 */
#include "tools/JournalReplay.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/level/MainController.h"
#include "meta/progress/LevelController.h"
#include "tools/JournalRecorder.h"
#include "tools/StateDigest.h"
#include "ui/screens/DialogController.h"
#include "ui/screens/GameScenes.h"

namespace {

// Builds a memory store from the header's settings, keeping each value's type. The replayed level
// reads and spends from this copy, so the durable store is not written while frames are played
// again.
std::unique_ptr<engine::KeyValueStore> StoreOf(const JournalHeader& h) {
    auto s = std::make_unique<engine::MemoryStore>();
    for (const auto& [k, v] : h.settings) {
        if (auto* i = std::get_if<int32_t>(&v)) s->SetInt(k, *i);
        else if (auto* f = std::get_if<float>(&v)) s->SetFloat(k, *f);
        else s->SetString(k, std::get<std::string>(v));
    }
    return s;
}

// The journal's frames, handed to the game at the input door in place of the live input, with
// the recorded digests checked on the way.
struct Playback {
    const Journal* journal = nullptr;
    bool followScreen = true;  // headless: the recorded screen; a window keeps its own
    // Number of the last frame handed out; 0 is the state right after the scene was built, before
    // any input.
    int64_t frame = 0;
    int64_t firstMismatch = -1;
    std::string expected, got;
    JournalScreen recorded;

    // Compares the present state with the digest recorded for frame f, if the journal has one
    // there. Only the first difference is kept: once the states part, later digests would differ
    // as a consequence and say nothing new.
    void Check(int64_t f) {
        if (firstMismatch >= 0) return;
        auto it = journal->digests.find(f);
        if (it == journal->digests.end()) return;
        const std::string d = PlayStateDigest();
        if (d != it->second) {
            firstMismatch = f;
            expected = it->second;
            got = d;
        }
    }

    std::vector<engine::InputEvent> Next() {
        // The state now is the result of the previous frame, so its digest is checked before the
        // counter moves on. With lastFrame 3, three calls check frames 0, 1 and 2; frame 3 needs
        // one more Check from the caller, or one more Next.
        Check(frame);
        ++frame;
        auto it = journal->frames.find(frame);
        if (it == journal->frames.end()) return {};
        if (it->second.screen) {
            // A screen entry is stored only on some frames, so the last one seen stays in force
            // until another arrives. That is why callers seed `recorded` from the header.
            recorded = *it->second.screen;
            if (followScreen) engine::Screen::Set(recorded.width, recorded.height, recorded.density);
        }
        std::vector<engine::InputEvent> events = it->second.events;
        // Positions were recorded in the recorded screen's pixels. In a window 1200 wide replaying
        // a journal 800 wide, sx is 1.5 and a tap at x 100 lands at 150. The size test avoids
        // dividing by zero.
        if (!followScreen && recorded.width > 0 && recorded.height > 0) {
            const float sx = static_cast<float>(engine::Screen::width()) / recorded.width;
            const float sy = static_cast<float>(engine::Screen::height()) / recorded.height;
            if (sx != 1 || sy != 1)
                for (auto& e : events) e.at = {e.at.x * sx, e.at.y * sy};
        }
        return events;
    }
};

// Puts the process where the journal's level began; the play scene is then built by the caller.
void RestoreStart(const JournalHeader& h, bool screen) {
    engine::Random::SetState(h.random, h.seed);
    engine::Time::Restore(h.timeFrame, h.timeNow, h.timeScale);
    if (screen) engine::Screen::Set(h.screen.width, h.screen.height, h.screen.density);
    engine::Input::SetPointerState(h.pointer, h.pointerHeld);
    h.carried.Restore();
    LevelController::SetCurrentLevel(h.level);
}

// The component is wanted for its result and its onFinished call. The input comes from the
// journal, so watchOnly is set before any frame runs.
AutoPlayer& AddWatcher() {
    auto& w = engine::SceneManager::scene().CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
    w.watchOnly = true;
    return w;
}

// Renames the journal, so OfferResume no longer finds it under the name it looks for and does not
// ask about it again. The error_code overload keeps a failed rename from throwing.
void SetAside(const std::string& file, const std::string& why) {
    std::error_code ec;
    const std::string aside = file + ".refused";
    std::filesystem::rename(file, aside, ec);
    std::cerr << "glimmerpop: the level in play could not be resumed (" << why << "); its journal is set aside as "
              << aside << "\n";
}

}  // namespace

std::string ReplayOutcome::DigestJson() const {
    std::string s = "{\"digest\": \"" + digest + "\", \"frames\": " + std::to_string(frames);
    if (firstMismatch >= 0)
        s += ", \"departsAt\": " + std::to_string(firstMismatch) + ", \"expected\": \"" + expected + "\", \"got\": \"" +
             got + "\"";
    return s + "}";
}

ReplayOutcome ReplayHeadless(const Journal& j) {
    // Whatever ran before in this process is torn down first, since leftover scenes, clock or
    // input state would make the digests differ. The store and start state must then be in place
    // before the play scene is built from them.
    engine::SceneManager::Shutdown();
    engine::Time::Reset();
    engine::Input::Reset();
    engine::EventSystem::Reset();
    engine::SetStore(StoreOf(j.header));
    RestoreStart(j.header, true);
    RegisterGameScenes();
    engine::SceneManager::LoadScene(SCENE_PLAY);
    engine::SceneManager::ApplyPendingLoad();
    AutoPlayer& watcher = AddWatcher();
    const engine::Ref<AutoPlayer> ref(watcher);
    bool finished = false;
    ReplayOutcome out;
    watcher.onFinished = [&](const AutoPlayResult& r) {
        finished = true;
        out.result = r;
    };
    auto playback = std::make_shared<Playback>();
    playback->journal = &j;
    playback->recorded = j.header.screen;
    engine::Input::SetFrameSource([playback](std::vector<engine::InputEvent>) { return playback->Next(); });
    // Ends at the journal's last frame, when the watcher reports the level's end, or when no scene
    // is left. BeginFrame draws the frame's events from the playback, and Step then runs the game
    // on them.
    while (playback->frame < j.lastFrame && !finished && engine::SceneManager::hasScene()) {
        engine::Input::BeginFrame();
        engine::SceneManager::Step();
    }
    engine::Input::SetFrameSource(nullptr);
    // The loop stops before another Next could check the last frame played, so it is checked here.
    playback->Check(playback->frame);
    // Without a finished level the result is the score so far, asked of the watcher only if it
    // still exists.
    if (!finished && ref) out.result = ref->SoFar();
    out.result.level = j.header.level;
    out.frames = playback->frame;
    out.digest = PlayStateDigest();
    out.firstMismatch = playback->firstMismatch;
    out.expected = playback->expected;
    out.got = playback->got;
    return out;
}

int RunReplay(const std::string& file, engine::AppOptions app, bool rerecord) {
    Journal j;
    try {
        j = ReadJournal(file);
    } catch (const JournalError& e) {
        std::cerr << "glimmerpop: " << e.what() << "\n";
        return 1;
    }
    if (const std::string why = JournalRefusal(j); !why.empty()) {
        std::cerr << "glimmerpop: " << file << ": " << why << "\n";
        if (!rerecord) return 1;
        std::cerr << "glimmerpop: re-recording its input on this build all the same\n";
    }
    if (app.headless) {
        const ReplayOutcome r = ReplayHeadless(j);
        std::cout << r.result.ToJson() << "\n" << r.DigestJson() << std::endl;
        if (r.firstMismatch >= 0)
            std::cerr << "glimmerpop: the replay departs from the journal at frame " << r.firstMismatch << "\n";
        // When re-recording, a departure is expected and does not fail the run; otherwise it gives
        // status 3.
        return r.firstMismatch >= 0 && !rerecord ? 3 : 0;
    }

    // In a window of the recorded shape, at the speed it was played.
    app.width = j.header.screen.width / std::max(1.f, j.header.screen.density);
    // Recorded sizes are in pixels, window sizes in density-independent units: 1080 pixels at
    // density 2 ask for 540. A density below 1 counts as 1, which also rules out a division by
    // zero.
    app.height = j.header.screen.height / std::max(1.f, j.header.screen.density);
    engine::SetStore(StoreOf(j.header));
    RestoreStart(j.header, false);
    RegisterGameScenes();
    engine::SceneManager::LoadScene(SCENE_PLAY);
    engine::SceneManager::ApplyPendingLoad();
    EnsureServices(engine::SceneManager::scene());
    AutoPlayer& watcher = AddWatcher();
    const engine::Ref<AutoPlayer> ref(watcher);
    // Shared between the watcher's callback and the frame source, so the result line is printed
    // once whether the level ends before the journal or the journal ends first.
    auto printed = std::make_shared<bool>(false);
    watcher.onFinished = [printed](const AutoPlayResult& r) {
        std::cout << r.ToJson() << std::endl;
        *printed = true;
    };
    auto playback = std::make_shared<Playback>();
    playback->journal = &j;
    playback->followScreen = false;
    playback->recorded = j.header.screen;
    auto speed = std::make_shared<double>(1.0);
    auto paused = std::make_shared<bool>(false);
    engine::Input::SetFrameSource([playback, speed, ref, printed](std::vector<engine::InputEvent>) {
        auto events = playback->Next();
        // Asking for frame lastFrame + 1 means the last recorded frame has been stepped and its
        // digest checked by Next. The counter passes this value once, so the closing messages are
        // printed once.
        if (playback->frame == playback->journal->lastFrame + 1) {  // the last frame has been played
            if (!*printed && ref) std::cout << ref->SoFar().ToJson() << std::endl;
            *printed = true;
            if (playback->firstMismatch >= 0)
                std::cerr << "glimmerpop: the replay departs from the journal at frame " << playback->firstMismatch << "\n";
            std::cerr << "glimmerpop: the journal ends here; close the window to leave\n";
        }
        return events;
    });
    // Speed 0 holds the game still, both on pause and once the journal has run out, leaving the
    // final state on show.
    app.speed = [speed, paused, playback] {
        return *paused || playback->frame > playback->journal->lastFrame ? 0.0 : *speed;
    };
    // The frame source drops the live events, so the viewer's keys are handled here and never
    // reach the game. Speed moves in powers of two from 0.125 to 8, so a halving undoes a doubling
    // exactly, except at the limits.
    app.controls = [speed, paused](const std::vector<engine::InputEvent>& events) {
        for (const auto& e : events) {
            if (e.kind != engine::InputEvent::Kind::KeyPress) continue;
            if (e.key == engine::Key::Space || e.key == engine::Key::Enter) *paused = !*paused;
            if (e.key == engine::Key::Up || e.key == engine::Key::Right) *speed = std::min(8.0, *speed * 2);
            if (e.key == engine::Key::Down || e.key == engine::Key::Left) *speed = std::max(0.125, *speed / 2);
        }
    };
    const int status = engine::App::Run(app);
    engine::Input::SetFrameSource(nullptr);
    return status;
}

namespace {

// What a resume carries from the request to the loaded scene: the journal, and the durable store
// and window screen that are put back once the recorded frames have been played.
struct Resume {
    Journal journal;
    std::string file;
    std::unique_ptr<engine::KeyValueStore> durable;
    JournalScreen window;
};

std::optional<Resume>& Pending() {
    static std::optional<Resume> r;
    return r;
}

// Runs just before the play scene is built, so nothing that happens between the request and the
// load can shift the restored generator or clock. The window's screen has to be saved before
// RestoreStart overwrites it with the recorded one.
void ResumeWillLoad(int index) {
    auto& p = Pending();
    if (!p || index != SCENE_PLAY) return;
    JournalRecorder::BeginCatchUp();
    p->durable = engine::ExchangeStore(StoreOf(p->journal.header));
    p->window = {engine::Screen::width(), engine::Screen::height(), engine::Screen::density()};
    RestoreStart(p->journal.header, true);
}

// Plays the whole journal inside the load hook, then gives the game back its own screen and store.
// The level is handed over only if no digest differed and the play scene is still current.
void ResumeLoaded(int index) {
    auto& p = Pending();
    if (!p || index != SCENE_PLAY) return;
    // Pending is emptied before any frame runs, so a load of the play scene during or after the
    // catch-up is not taken for another resume.
    Resume r = std::move(*p);
    p.reset();
    Playback playback;
    playback.journal = &r.journal;
    playback.recorded = r.journal.header.screen;
    engine::Input::SetFrameSource([&playback](std::vector<engine::InputEvent>) { return playback.Next(); });
    while (playback.frame < r.journal.lastFrame && playback.firstMismatch < 0 &&
           engine::SceneManager::currentIndex() == SCENE_PLAY)
        {
        engine::Input::BeginFrame();
        engine::SceneManager::Step();
    }
    // The source refers to the local `playback` and must be gone before this function returns;
    // live input also comes through again from here.
    engine::Input::SetFrameSource(nullptr);
    playback.Check(playback.frame);
    engine::Screen::Set(r.window.width, r.window.height, r.window.density);
    // What the level changed in the settings (boosters spent, attempts) goes to the durable store.
    std::unique_ptr<engine::KeyValueStore> played = engine::ExchangeStore(std::move(r.durable));
    const bool ok = playback.firstMismatch < 0 && engine::SceneManager::currentIndex() == SCENE_PLAY;
    if (!ok) {
        JournalRecorder::EndCatchUp(r.journal, "");
        SetAside(r.file, "it plays differently on this build from frame " + std::to_string(playback.firstMismatch));
        // The durable store is already back and has none of the replayed changes, so leaving for
        // the map drops the failed attempt.
        engine::SceneManager::LoadScene(SCENE_MAP);
        return;
    }
    // Copies the level's settings over the durable ones key by key; keys the played store does not
    // hold keep their durable value.
    for (const auto& [k, v] : played->Entries()) {
        if (auto* i = std::get_if<int32_t>(&v)) engine::Store().SetInt(k, *i);
        else if (auto* f = std::get_if<float>(&v)) engine::Store().SetFloat(k, *f);
        else engine::Store().SetString(k, std::get<std::string>(v));
    }
    engine::Store().Save();
    JournalRecorder::EndCatchUp(r.journal, r.file);
    // Handed back paused: the back key, through the input door, opens the pause dialog as a
    // player's would, so the journal keeps telling the whole game.
    if (!DialogController::AnyDialogShowing()) engine::Input::KeyPress(engine::Key::Back);
}

// Registers the hooks once per process. A second ResumeWillLoad in the same load would exchange
// the stores again and overwrite `durable` with the memory store, losing the real one.
void InstallResumeHooks() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    engine::SceneManager::onSceneWillLoad().push_back(ResumeWillLoad);
    engine::SceneManager::onSceneLoaded().push_back(ResumeLoaded);
}

}  // namespace

// True means only that the journal was accepted and the load requested. Whether it plays the same
// is found out later, in ResumeLoaded.
bool ResumeLevel(const std::string& file) {
    Journal j;
    try {
        j = ReadJournal(file);
    } catch (const JournalError& e) {
        SetAside(file, e.what());
        return false;
    }
    if (const std::string why = JournalRefusal(j); !why.empty()) {
        SetAside(file, why);
        return false;
    }
    InstallResumeHooks();
    JournalRecorder::BeginCatchUp();  // before the recorder hears the load: it must not start anew
    // Set before the load is requested, because the hooks act only when something is pending. The
    // journal has been moved from here on, so the level is read back through Pending.
    Pending() = Resume{std::move(j), file, nullptr, {}};
    LevelController::SetCurrentLevel(Pending()->journal.header.level);
    engine::SceneManager::LoadScene(SCENE_PLAY);
    return true;
}

void OfferResume(const std::string& saveFolder) {
    const std::string file = JournalRecorder::LevelInPlayFile(saveFolder);
    std::error_code ec;
    if (saveFolder.empty() || !std::filesystem::exists(file, ec) || !DialogController::instance) return;
    int level = 0;
    try {
        const Journal j = ReadJournal(file);
        if (const std::string why = JournalRefusal(j); !why.empty()) return SetAside(file, why);
        // No frame was played, so there is nothing to go on with, and the journal is removed
        // without asking.
        if (j.lastFrame == 0) {
            std::filesystem::remove(file, ec);
            return;
        }
        level = j.header.level;
    } catch (const JournalError& e) {
        return SetAside(file, e.what());
    }
    DialogController::instance->ShowYesNoDialog(
        "Resume", "Level " + std::to_string(level) + " was in play when the game stopped. Go on where it stopped?",
        [file] { ResumeLevel(file); },
        [file] {
            std::error_code e;
            std::filesystem::remove(file, e);
        },
        DialogShow::REPLACE_CURRENT);
}
