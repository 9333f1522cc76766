/*
 * Splits scene entry in two: Awake sets up the service object and counts the entry, then Start
 * saves, announces the scene and starts its music.
 */
#include "ui/screens/BaseController.h"
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "meta/progress/CPlayerPrefs.h"
#include "services/CUtilsPrefs.h"
#include "services/DonotDestroyOnLoad.h"
#include "services/JobWorker.h"

BaseController::BaseController(std::string sceneName_, Music::Type music_, engine::Template donot)
    : donotDestroyOnLoad(std::move(donot)), sceneName(std::move(sceneName_)), music(music_) {}

void BaseController::Awake() {
    // Only created while no instance exists, so later scenes do not add a second one.
    if (!DonotDestroyOnLoad::instance && donotDestroyOnLoad) scene().Instantiate(donotDestroyOnLoad);
    CPlayerPrefs::useRijndael(true);
    numofEnterScene = CUtils::IncreaseNumofEnterScene(sceneName);
}

void BaseController::Start() {
    CPlayerPrefs::Save();
    if (JobWorker::instance) JobWorker::instance->onEnterScene.Raise(sceneName);
    if (Music::instance) Music::instance->Play(music);
}

void BaseController::OnApplicationPause(bool /*paused*/) {
    engine::DebugLog("On Application Pause");
    // The argument is ignored, so a call for resuming saves as well.
    CPlayerPrefs::Save();
}
