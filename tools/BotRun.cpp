#include "tools/BotRun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "game/level/PlayScene.h"

AutoPlayResult PlayLevelHeadless(int level, uint64_t seed, long long maxFrames, std::string* error) {
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Random::Seed(seed);
    AutoPlayResult result;
    result.level = level;
    engine::Scene scene;
    std::string msg = BuildPlayScene(scene, level);
    if (!msg.empty()) {
        if (error) *error = msg;
        return result;
    }
    auto& bot = scene.CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
    bool finished = false;
    bot.onFinished = [&](const AutoPlayResult&) { finished = true; };
    for (long long f = 0; f < maxFrames && !finished; ++f) {
        engine::Input::BeginFrame();
        scene.Step();
    }
    result = bot.result();
    result.level = level;
    if (!finished) {
        result.frames = maxFrames;
        result.seconds = maxFrames / 60.0;
    }
    return result;
}
