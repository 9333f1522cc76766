/*
 * Turns a level number into the objects of a play scene, and a level that cannot be used into a
 * message for the player. BuildPlayContent reads the level record and the layout before it creates
 * its first object, so a failure in either leaves the scene as it was; an empty string means
 * success. BuildPlayScene puts a camera in front of that step, while OpenPlayScene takes the
 * stored current level and passes a failure on to ReportUnplayableLevel, which leads back to the
 * map. PrintWaypoints needs no scene and writes the smoothed paths as JSON.
 */
#include "game/level/PlayScene.h"

#include <cstdio>
#include <ostream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bosses/BossRecord.h"
#include "game/bosses/Bound.h"
#include "game/chain/ChainTemplates.h"
#include "game/chain/PathGeometry.h"
#include "game/level/LevelRecord.h"
#include "game/level/MainController.h"
#include "game/level/PlaySceneData.h"
#include "game/shooter/BallShooter.h"
#include "game/shooter/PlayUtils.h"
#include "game/shooter/CannonView.h"
#include "game/level/DangerWarning.h"
#include "game/level/Onboarding.h"
#include "game/shooter/GetCanonData.h"
#include "game/shooter/PlayHud.h"
#include "game/shooter/UIEvent.h"
#include "meta/progress/LevelController.h"
#include "services/Toast.h"
#include "services/UICamera.h"
#include "ui/screens/CUtilsScene.h"
#include "ui/screens/Dialog.h"
#include "ui/screens/DialogController.h"
#include "ui/screens/GameScenes.h"

namespace {

// The view and the shooter are handed the components they work on, so the skeleton, touch area and
// sprites are made before them. All parts are children of the base and follow it when it moves.
void BuildCannon(engine::Scene& scene, const PlaySceneData& d) {
    engine::GameObject& base = scene.CreateObject("CannonBase");
    base.transform().SetPosition(d.cannonBase);
    auto& skel = base.AddComponent<engine::SkeletonAnimation>();
    CannonView::RegisterAnimations(skel);
    auto& touch = base.AddComponent<UIEvent>();
    touch.radius = d.touchRadius;

    engine::GameObject& baseArt = scene.CreateObject("BaseArt", &base.transform());
    // BuildPlayScene's camera stands at z = -10, so a larger z is farther away: the base art at
    // 0.06 lies behind the barrel at 0.04, and both lie behind the default slots at 0 and -0.01.
    baseArt.transform().SetLocalPosition({0, 0, 0.06f});
    auto& baseSprite = baseArt.AddComponent<engine::SpriteRenderer>();
    baseSprite.size = {d.baseSize, d.baseSize};
    engine::GameObject& barrel = scene.CreateObject("Barrel", &base.transform());
    barrel.transform().SetLocalPosition({0, 0, 0.04f});
    auto& barrelSprite = barrel.AddComponent<engine::SpriteRenderer>();
    // The width follows the length: the default barrel of 1.15 comes out 0.828 wide.
    barrelSprite.size = {d.barrelLength * 0.72f, d.barrelLength};
    auto& view = base.AddComponent<CannonView>();
    view.barrelLength = d.barrelLength;
    view.baseSize = d.baseSize;
    view.skeleton = &skel;
    view.barrel = &barrelSprite;
    view.base = &baseSprite;

    auto& shooter = scene.CreateObject("Shooter", &base.transform()).AddComponent<BallShooter>();
    shooter.skeletonAnimation = &skel;
    shooter.uiEvent = &touch;
    // The index ties each slot position of the layout to the same slot of the shooter, so the two
    // arrays must keep one order.
    for (int k = 0; k < 2; ++k) {
        engine::GameObject& slot = scene.CreateObject(k == 0 ? "Slot0" : "Slot1", &base.transform());
        slot.transform().SetLocalPosition(d.slots[k]);
        shooter.slots[k].transform = &slot;
    }
}

}  // namespace

std::string BuildPlayContent(engine::Scene& scene, int level) {
    Attacks attacks;
    const PlaySceneData* data = nullptr;
    try {
        attacks = LoadAttacks(level);
        // A pointer carries the layout out of the try block; it stays valid because Default
        // returns a static object.
        data = &PlaySceneData::Default();
    } catch (const LevelRecordError& e) {
        return e.what();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    engine::GameObject& utilsObject = scene.CreateObject("PlayUtils");
    PlayUtils& utils = utilsObject.AddComponent<PlayUtils>();
    // SphereController throws when it spawns a ball whose template is not registered, so the
    // registry is filled before the level flow is set up below.
    RegisterChainTemplates(scene, utils);

    engine::GameObject& flowObject = scene.CreateObject("MainController");
    MainController& flow = flowObject.AddComponent<MainController>();
    flowObject.AddComponent<GetCanonData>().level = level;
    flowObject.AddComponent<DangerWarning>();
    flowObject.AddComponent<Onboarding>().level = level;
    BuildPlayHud(scene, utils, flow, *data);
    BuildCannon(scene, *data);
    Bound::Build(scene, UICamera::VisibleHalfWidth(), UICamera::VisibleHalfHeight());
    flow.SetUp(attacks, level);
    BuildBossAndHazards(scene, attacks);
    return {};
}

std::string BuildPlayScene(engine::Scene& scene, int level) {
    float size = 0;
    try {  // a level that cannot be played leaves the scene empty, camera included
        // The result is dropped: this call only finds out whether the record can be used, and
        // BuildPlayContent reads it again.
        LoadAttacks(level);
        size = PlaySceneData::Default().orthographicSize;
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    engine::GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<engine::Camera>().orthographicSize = size;
    return BuildPlayContent(scene, level);
}

void ReportUnplayableLevel(int level, const std::string& message) {
    std::fprintf(stderr, "glimmerpop: %s\n", message.c_str());
    // The player reads why the level did not open; closing the message (its button or the back
    // key) goes back to the map.
    DialogController* dialogs = DialogController::instance.get();
    if (dialogs) dialogs->ShowOkDialog("Level " + std::to_string(level), message, {}, DialogShow::REPLACE_CURRENT);
    // Only a dialog that really came up can lead back to the map on closing. Without one, the code
    // below shows a toast if it can and loads the map at once.
    if (dialogs && dialogs->current) {
        dialogs->current->onDialogClosed.Subscribe([](Dialog*) { CUtils::LoadScene(SCENE_MAP, true); });
        return;
    }
    if (Toast::instance) Toast::instance->ShowMessage(message, 3);
    CUtils::LoadScene(SCENE_MAP, true);
}

std::string OpenPlayScene(engine::Scene& scene) {
    const int level = LevelController::GetCurrentLevel();
    std::string message = BuildPlayContent(scene, level);
    if (message.empty()) return message;
    ReportUnplayableLevel(level, message);
    return message;
}

int PrintWaypoints(int level, std::ostream& out, std::ostream& err) {
    Attacks attacks;
    try {
        attacks = LoadAttacks(level);
    } catch (const LevelRecordError& e) {
        err << e.what() << "\n";
        return 1;
    }
    nlohmann::json paths = nlohmann::json::array();
    // Both limits count: a record with numPaths 2 but one list of nodes prints one path, and one
    // without nodes prints an empty list and still returns 0.
    for (int k = 0; k < attacks.numPaths && k < static_cast<int>(attacks.pathNodes.size()); ++k) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& p : GetSmoothPoints(attacks.pathNodes[k], 5)) list.push_back({p.x, p.y, p.z});
        paths.push_back(std::move(list));
    }
    out << nlohmann::json{{"level", level}, {"paths", paths}}.dump() << "\n";
    return 0;
}
