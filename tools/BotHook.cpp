/*
 * Appends a scene-load callback that builds a new AutoPlayer for each load of scene 2; its
 * captures are copies, so they outlive this call.
 */
#include "tools/BotHook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

void InstallAutoPlayer(std::function<void(const AutoPlayResult&)> onFinished, bool useAids) {
    engine::SceneManager::onSceneLoaded().push_back([onFinished, useAids](int index) {
        if (index != 2) return;
        auto& bot = engine::SceneManager::scene().CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
        bot.onFinished = onFinished;
        bot.useAids = useAids;
    });
}
