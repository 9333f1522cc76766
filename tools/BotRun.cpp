/*
 * Resets the engine's shared state, loads the play scene, adds an auto-player and steps frames
 * until its callback delivers a result or the frame budget runs out. The order matters: the level
 * record is checked before anything is torn down, and the seed is set before the scene loads.
 */
#include "tools/BotRun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/level/CarriedPlayState.h"
#include "game/level/LevelRecord.h"
#include "meta/progress/LevelController.h"
#include "ui/screens/GameScenes.h"

AutoPlayResult PlayLevelHeadless(int level, uint64_t seed, long long maxFrames, std::string* error, bool goOnToMap,
                                 bool useAids, const std::function<void(engine::Scene&)>& prepare) {
    AutoPlayResult result;
    result.level = level;
    try {
        // A level that fails here returns a result holding only its number, with the scenes
        // already loaded left alone.
        LoadAttacks(level);
    } catch (const LevelRecordError& e) {
        if (error) *error = e.what();
        return result;
    }
    engine::SceneManager::Shutdown();
    engine::Time::Reset();
    engine::Input::Reset();
    engine::EventSystem::Reset();
    engine::Random::Seed(seed);
    CarriedPlayState{}.Restore();  // every measured game starts as the first of a session
    LevelController::SetCurrentLevel(level);
    RegisterGameScenes();
    engine::SceneManager::LoadScene(SCENE_PLAY);
    engine::SceneManager::ApplyPendingLoad();
    if (prepare) prepare(engine::SceneManager::scene());

    auto& bot = engine::SceneManager::scene().CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
    // The reference lets the code below find out whether the bot still exists once its scene may
    // have gone.
    const engine::Ref<AutoPlayer> botRef(bot);
    bot.goOnAfterLevel = goOnToMap;
    bot.useAids = useAids;
    bool finished = false;
    bot.onFinished = [&](const AutoPlayResult& r) {
        finished = true;
        result = r;
    };
    long long f = 0;
    auto step = [&] {
        engine::Input::BeginFrame();
        engine::SceneManager::Step();
        ++f;
    };
    while (f < maxFrames && !finished) step();
    while (goOnToMap && finished && f < maxFrames && engine::SceneManager::currentIndex() != SCENE_MAP) step();
    if (!finished) {  // out of frames: how far the level got
        if (botRef) result = botRef->SoFar();
        // The budget replaces the bot's own count: 18000 frames are reported as 300 seconds.
        result.frames = maxFrames;
        result.seconds = maxFrames / 60.0;
    }
    result.level = level;
    return result;
}
