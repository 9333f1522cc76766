// The command line: a table of options, each bound to a field, then one call per action.
#include <CLI/CLI.hpp>

#include <SDL.h>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "engine/core/DataDir.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/App.h"
#include "engine/render/Fonts.h"
#include "services/demo/DemoArt.h"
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
    int scene = 0;
    std::string dialog;
    int unlocked = 0;
};

void AddOptions(CLI::App& cli, CommandLine& o) {
    cli.add_flag("--headless", o.app.headless, "no window, no display needed; steps as fast as possible");
    cli.add_option("--frames", o.app.frames, "stop after N logic frames")->check(CLI::PositiveNumber);
    cli.add_option("--screenshot", o.app.screenshot, "write a PNG of the screen after the last frame");
    cli.add_option("--seed", o.seed, "seed of the game's random generator (same seed, same game)");
    cli.add_option("--data", o.data, "read game data from DIR")->check(CLI::ExistingDirectory);
    cli.add_option("--data-dir", o.saveDir, "keep saves in DIR");
    cli.add_option("--width", o.app.width, "window or screen width")->check(CLI::Range(64, 8192));
    cli.add_option("--height", o.app.height, "window or screen height")->check(CLI::Range(64, 8192));
    cli.add_flag("--version", o.version, "print the version and exit");
    cli.add_option("--scene", o.scene, "open scene N: 0 home, 1 map, 2 play")->check(CLI::Range(0, 2));
    cli.add_option("--dialog", o.dialog, "open the screen with this dialog up")->check(CLI::IsMember(ScreenDialogNames()));
    cli.add_option("--unlocked", o.unlocked, "open the first N levels (stars on those below)")->check(CLI::Range(1, 10000));
}

void Configure(const CommandLine& o) {
    if (!o.data.empty()) engine::SetDataDir(o.data);
    if (!o.saveDir.empty()) engine::SetSaveDir(o.saveDir);
    engine::Random::Seed(o.seed.value_or(static_cast<uint64_t>(SDL_GetPerformanceCounter())));
}

bool LoadFirstScene(const CommandLine& o) {
    SetQuitHandler([] { engine::App::RequestQuit(); });
    return OpenScreen(o.scene, o.dialog, o.unlocked);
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
    if (options.version) {
        std::puts(glimmerpop::VersionText());
        return 0;
    }
    Configure(options);
    options.app.icon = DemoArt::Icon();
    if (!options.app.screenshot.empty() && options.app.frames <= 0) options.app.frames = 120;
    if (!LoadFirstScene(options)) return 2;
    const int status = engine::App::Run(options.app);
    engine::SceneManager::Shutdown();
    engine::Fonts::Shutdown();
    SDL_Quit();
    return status;
}
