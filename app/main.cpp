// The command line: a table of options, each bound to a field, then one call per action.
#include <CLI/CLI.hpp>

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/DataPaths.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SdlMixer.h"
#include "engine/core/DataDir.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Fonts.h"
#include "engine/storage/DefaultStore.h"
#include "engine/storage/GuardedStore.h"
#include "game/level/LevelRecord.h"
#include "game/level/PlayScene.h"
#include "meta/progress/CPlayerPrefs.h"
#include "meta/progress/DumpPrefs.h"
#include "meta/progress/LevelController.h"
#include "meta/progress/SaveProblem.h"
#include "services/ads/CAnalytics.h"
#include "tools/AppIcon.h"
#include "tools/AutoPlayer.h"
#include "tools/BotHook.h"
#include "tools/Showcase.h"
#include "tools/JournalRecorder.h"
#include "tools/JournalReplay.h"
#include "tools/OptionChecks.h"
#include "tools/Soak.h"
#include "ui/screens/GameScenes.h"
#include "ui/screens/AppQuit.h"
#include "ui/screens/OpenScreen.h"

namespace glimmerpop {
const char* VersionText();
}

namespace {

struct CommandLine {
    engine::AppOptions app;
    std::optional<uint64_t> seed;
    std::string data;      // game data folder
    std::string saveDir;   // saves folder
    bool version = false;
    bool verbose = false;
    std::optional<int> level;
    bool bot = false;
    bool botPlain = false;
    std::optional<int> waypoints;
    bool dumpPrefs = false;
    int scene = 0;
    std::string dialog;
    int unlocked = 0;
    int dialogAfter = 0;
    std::string show;
    int showAfter = 60;
    std::string record;  // journal file of the level played
    std::string replay;  // journal file to play back
    std::string levels, seeds;  // the soak run
};

// A check that words its refusal with the option's real range.
CLI::Validator Whole(int64_t least, int64_t most) {
    return CLI::Validator([=](std::string& t) { return WholeNumberProblem(t, least, most); }, "");
}

void AddOptions(CLI::App& cli, CommandLine& o) {
    constexpr int64_t kMaxInt = std::numeric_limits<int>::max();
    cli.add_flag("--headless", o.app.headless, "no window, no display needed; steps as fast as possible");
    cli.add_option("--frames", o.app.frames, "stop after N logic frames")->check(Whole(1, kMaxInt));
    cli.add_option("--screenshot", o.app.screenshot, "write a PNG of the screen after the last frame");
    cli.add_option("--seed", o.seed, "seed of the game's random generator (same seed, same game)")
        ->check(CLI::Validator(SeedProblem, ""));
    cli.add_option("--data", o.data, "read game data from DIR")->check(CLI::ExistingDirectory);
    cli.add_option("--data-dir", o.saveDir, "keep saves in DIR (and the music cache in DIR/cache)");
    cli.add_option("--width", o.app.width, "window or screen width")->check(CLI::Range(64, 8192));
    cli.add_option("--height", o.app.height, "window or screen height")->check(CLI::Range(64, 8192));
    cli.add_option("--level", o.level, "start level N directly")->check(Whole(1, kMaxInt));
    cli.add_option("--levels", o.levels, "soak: play levels A-B headless with the auto-player, one JSON line each")
        ->check(CLI::Validator([](std::string& t) { return SoakRangeProblem(t, 1, std::numeric_limits<int>::max()); }, ""));
    cli.add_option("--seeds", o.seeds, "soak: play each of --levels with seeds A-B (default 1)")
        ->check(CLI::Validator([](std::string& t) { return SoakRangeProblem(t, 0, std::numeric_limits<int64_t>::max()); }, ""));
    cli.add_flag("--bot", o.bot, "the auto-player plays (headless: prints one JSON line per level and exits)");
    cli.add_flag("--bot-plain", o.botPlain, "as --bot, but the auto-player uses no item, booster or charge meter");
    cli.add_option("--waypoints", o.waypoints, "print the waypoint lists of level N as JSON and exit")
        ->check(Whole(1, kMaxInt));
    cli.add_flag("--dump-prefs", o.dumpPrefs, "print every stored preference, deciphered, as JSON and exit");
    cli.add_flag("--stats", o.app.stats, "print frame times, frame counts and peak memory to stderr at exit");
    cli.add_flag("--verbose", o.verbose, "write the debug log (service calls, layout facts) to stderr");
    cli.add_flag("--version", o.version, "print the version and exit");
    cli.add_option("--scene", o.scene, "open scene N: 0 home, 1 map, 2 play")->check(CLI::Range(0, 2));
    cli.add_option("--dialog", o.dialog, "open the screen with this dialog up")->check(CLI::IsMember(ScreenDialogNames()));
    cli.add_option("--dialog-after", o.dialogAfter, "open the --dialog after N frames (mid-level, with --level)")
        ->check(Whole(0, kMaxInt));
    cli.add_option("--show", o.show, "put an aid on show in the play scene: items, rain, hammer, meter, ruby, coins")
        ->check(CLI::IsMember(ShowcaseNames()));
    cli.add_option("--show-after", o.showAfter, "show it after N frames")->check(Whole(0, kMaxInt));
    cli.add_option("--record", o.record, "write the input journal of the level played to FILE");
    cli.add_option("--replay", o.replay, "play the journal FILE back (with --headless: as fast as possible)")
        ->check(CLI::ExistingFile);
    cli.add_option("--unlocked", o.unlocked, "open the first N levels (stars on those below)")->check(CLI::Range(1, 10000));
}

bool Configure(const CommandLine& o) {
    if (o.verbose) engine::SetDebugLog(true);
    const std::vector<std::string> candidates = DataDirCandidates(o.data);
    const std::optional<std::string> data = FindDataDir(candidates);
    if (!data) {
        std::cerr << MissingDataMessage(candidates) << "\n";
        return false;
    }
    engine::SetDataDir(*data);
    if (!o.saveDir.empty()) engine::SetSaveDir(o.saveDir);
#ifndef __EMSCRIPTEN__
    // The synthesised music's turns: a run with its own save folder keeps them beside its saves,
    // so benchmarks and tests never write in the user's home. The web build keeps none.
    engine::SetCacheDir(o.saveDir.empty() ? engine::UserCacheFolder("glimmerpop")
                                          : (std::filesystem::path(o.saveDir) / "cache").string());
#endif
    engine::Random::Seed(o.seed.value_or(static_cast<uint64_t>(SDL_GetPerformanceCounter())));
    return true;
}

// Headless runs keep their progress in memory unless a save folder is given, so a bot run never
// touches the player's saves.
bool OpenStore(const CommandLine& o) {
    if (o.app.headless && o.saveDir.empty() && !o.dumpPrefs) return true;
    try {
        auto store = engine::OpenDefaultStore(o.saveDir.empty() ? std::nullopt : std::optional(o.saveDir));
        const std::string saveFolder = std::filesystem::path(store->Path()).parent_path().string();
        // Guarded: a disk that refuses writes later (full) lets play go on, and the player is told.
        engine::SetStore(std::make_unique<engine::GuardedStore>(std::move(store)));
        CPlayerPrefs::GetSalt();  // a broken settings file says so now, not in the middle of play
        CAnalytics::UseSaveFolder(saveFolder);
    } catch (const engine::StoreError& e) {
        ReportSaveProblem(e, !o.app.headless && !o.dumpPrefs);
        return false;
    } catch (const std::exception& e) {
        std::cerr << "glimmerpop: " << e.what() << "\n";
        return false;
    }
    return true;
}

bool LoadFirstScene(const CommandLine& o) {
    SetQuitHandler([] { engine::App::RequestQuit(); });
    if (o.level) {
        LevelController::SetCurrentLevel(*o.level);
        return OpenScreen(SCENE_PLAY, o.dialog, o.unlocked, o.dialogAfter);
    }
    return OpenScreen(o.scene, o.dialog, o.unlocked, o.dialogAfter);
}

// With --bot the auto-player plays every level that opens; headless, it prints one JSON line and
// the run ends with the level.
void InstallBot(const CommandLine& o, bool& printed) {
    InstallAutoPlayer(
        [headless = o.app.headless, &printed](const AutoPlayResult& r) {
            std::cout << r.ToJson() << std::endl;
            printed = true;
            if (headless) engine::App::RequestQuit();
        },
        !o.botPlain);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Glimmerpop: chains of coloured balls roll toward a hole; shoot three of a kind to pop them.",
                 "glimmerpop"};
    CommandLine options;
    AddOptions(cli, options);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "glimmerpop: " << e.what() << "\n\n" << cli.help();
        return 2;
    }
    if (!options.levels.empty()) options.app.headless = true;  // a soak never touches the player's saves
    if (options.version) {
        std::puts(glimmerpop::VersionText());
        return 0;
    }
    options.bot = options.bot || options.botPlain;
    if (!Configure(options)) return 1;
    if (options.waypoints) return PrintWaypoints(*options.waypoints, std::cout, std::cerr);
    // No window to play in: say so before the saves, the sound device or the scenes open.
    if (!options.app.headless && !options.dumpPrefs && !engine::SdlWindow::ProbeDisplay()) return 2;
    if (!OpenStore(options)) return 1;
    if (options.dumpPrefs) return DumpPrefs(engine::Store(), std::cout);
    if (!options.levels.empty())
        return RunSoak(ParseSoakRange(options.levels), ParseSoakRange(options.seeds.empty() ? "1" : options.seeds),
                       options.app.frames > 0 ? options.app.frames : 60 * 60 * 20, std::cout, std::cerr);
    if (!options.app.headless) engine::SetAudio(std::make_unique<engine::SdlMixer>());
    options.app.icon = AppIconRecipe();
    const std::string saveFolder = JournalRecorder::SaveFolderOf(engine::Store());
    JournalRecorder::Start(options.record, options.replay.empty() ? saveFolder : "");
    if (!options.replay.empty()) {
        const int status = RunReplay(options.replay, options.app, !options.record.empty());
        JournalRecorder::Stop();
        engine::SceneManager::Shutdown();
        engine::Fonts::Shutdown();
        SDL_Quit();
        return status;
    }
    if (!options.app.screenshot.empty() && options.app.frames <= 0) options.app.frames = 120;
    bool printed = false;
    // A player is shown a refused level record and taken back to the map; a headless auto-player
    // run has no one to show it to, so it fails with the message instead of reporting a level
    // that was never played.
    if (options.bot && options.app.headless && options.level) {
        try {
            LoadAttacks(*options.level);
        } catch (const LevelRecordError& e) {
            std::cerr << "glimmerpop: " << e.what() << "\n";
            return 1;
        }
    }
    if (!options.show.empty()) InstallShowcase(options.show, options.showAfter);
    if (options.bot) {
        InstallBot(options, printed);
        // A level lasts minutes, not hours: a headless run that has not ended by then stops.
        if (options.app.headless && options.app.frames <= 0) options.app.frames = 60 * 60 * 20;
    }
    // The first scene lays itself out for the screen it is built on: give it the headless
    // screen's size now (a window reports its own once it is open, and the cameras refit).
    if (options.app.headless) engine::Screen::Set(options.app.width, options.app.height, 1);
    if (!LoadFirstScene(options)) return 2;
    // A level started directly in a window plays its music and sounds as one opened from the
    // map does. Headless runs leave them out: no one hears them.
    if (!options.app.headless && engine::SceneManager::hasScene()) EnsureServices(engine::SceneManager::scene());
    if (!options.app.headless && !options.level && options.scene == SCENE_HOME && options.dialog.empty())
        OfferResume(saveFolder);
    const int status = engine::App::Run(options.app);
    if (options.bot && options.app.headless && !printed) {
        // The run stopped before the level ended: report how far the auto-player got.
        const AutoPlayer* bot =
            engine::SceneManager::hasScene() ? engine::SceneManager::scene().FindObjectOfType<AutoPlayer>() : nullptr;
        AutoPlayResult r;
        if (bot) {
            r = bot->SoFar();
        } else {
            r.level = options.level.value_or(0);
            r.frames = engine::App::framesRun();
            r.seconds = r.frames / 60.0;
        }
        std::cout << r.ToJson() << std::endl;
    }
    JournalRecorder::Stop();
    engine::Store().Save();
    engine::SceneManager::Shutdown();
    engine::Fonts::Shutdown();
    SDL_Quit();
    return status;
}
