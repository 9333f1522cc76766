/*
 * Sends a scene change through the fader or straight to the scene manager. When a fader is asked
 * for but absent, it warns on stderr and loads directly, so the change still happens.
 */
#include "ui/screens/CUtilsScene.h"

#include <cstdio>

#include "engine/core/SceneManager.h"
#include "ui/screens/ScreenFader.h"

namespace CUtils {

void LoadScene(int sceneIndex, bool useScreenFader) {
    if (useScreenFader) {
        if (ScreenFader::instance) return ScreenFader::instance->GotoScene(sceneIndex);
        std::fprintf(stderr, "LoadScene: this scene has no screen fader; loading scene %d without it\n", sceneIndex);
    }
    DoLoadScene(sceneIndex);
}

void ReloadScene(bool useScreenFader) { LoadScene(engine::SceneManager::currentIndex(), useScreenFader); }

void DoLoadScene(int sceneIndex) { engine::SceneManager::LoadScene(sceneIndex); }

}  // namespace CUtils
