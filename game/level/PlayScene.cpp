#include "game/level/PlayScene.h"

#include "game/bosses/Bound.h"

#include <ostream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/chain/ChainTemplates.h"
#include "game/chain/ClickInserter.h"
#include "game/chain/PathGeometry.h"
#include "game/level/LevelRecord.h"
#include "game/level/MainController.h"
#include "game/shooter/BallShooter.h"
#include "game/shooter/PlayUtils.h"
#include "game/shooter/ScoreNumber.h"

std::string BuildPlayScene(engine::Scene& scene, int level) {
    Attacks attacks;
    try {
        attacks = LoadAttacks(level);
    } catch (const LevelRecordError& e) {
        return e.what();
    }
    engine::GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<engine::Camera>().orthographicSize = 6.4f;
    Bound::Create(scene, {4.2f, 7.0f, 5.f});

    engine::GameObject& utils = scene.CreateObject("PlayUtils");
    RegisterChainTemplates(scene, utils.AddComponent<PlayUtils>());
    utils.AddComponent<ScoreNumber>();

    engine::GameObject& base = scene.CreateObject("CannonBase");
    scene.CreateObject("Shooter", &base.transform()).AddComponent<BallShooter>();

    engine::GameObject& flow = scene.CreateObject("MainController");
    flow.AddComponent<MainController>().SetUp(attacks, level);
    flow.AddComponent<ClickInserter>();
    return {};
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
    for (int k = 0; k < attacks.numPaths && k < static_cast<int>(attacks.pathNodes.size()); ++k) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& p : GetSmoothPoints(attacks.pathNodes[k], 5)) list.push_back({p.x, p.y, p.z});
        paths.push_back(std::move(list));
    }
    out << nlohmann::json{{"level", level}, {"paths", paths}}.dump() << "\n";
    return 0;
}
