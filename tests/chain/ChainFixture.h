#pragma once
// A headless play scene around hand-made level records: a long straight path and a curved one.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/chain/ChainTemplates.h"
#include "game/chain/Sphere.h"
#include "game/level/ChainServices.h"
#include "game/level/GameState.h"
#include "game/level/MainController.h"
#include "game/level/SphereController.h"
#include "game/shooter/BallShooter.h"
#include "game/shooter/PlayUtils.h"
#include "game/shooter/ScoreNumber.h"
#include "support/HeadlessWorld.h"

using engine::Vector3;
using Type = SphereKinds::Type;
using Status = SphereKinds::Status;

/// A straight path along x from -20 to 20 (nodes 1 apart give evenly spaced waypoints).
inline Attacks StraightLevel(int numPaths = 1) {
    Attacks a;
    a.speed = 0.5f;
    a.numPaths = numPaths;
    a.paths = "PathHolder";
    std::vector<Vector3> line;
    for (int x = -20; x <= 20; ++x) line.push_back({float(x), 0, 0});
    a.pathNodes.push_back(line);
    if (numPaths == 2) {
        for (auto& p : line) p.y = 4;
        a.pathNodes.push_back(line);
    }
    return a;
}

/// A winding path through a few nodes: uneven waypoint spacing and bends.
inline Attacks CurvedLevel() {
    Attacks a = StraightLevel();
    a.pathNodes = {{{-3, 5, 0}, {2, 4, 0}, {3, 1, 0}, {-1, 0, 0}, {-3, -2, 0}, {0, -4, 0}, {3, -5, 0}}};
    return a;
}

class ChainFixture {
public:
    explicit ChainFixture(const Attacks& level, uint64_t seed = 7) : world(seed) {
        GameState::Init();
        Sphere::a = Sphere::c = 0;
        SphereController::a = 0;
        TakePlayedSounds();
        auto& utils = world.scene.CreateObject("PlayUtils");
        RegisterChainTemplates(world.scene, utils.AddComponent<PlayUtils>());
        score = &utils.AddComponent<ScoreNumber>();
        shooter = &world.scene.CreateObject("Shooter").AddComponent<BallShooter>();
        flow = &world.scene.CreateObject("MainController").AddComponent<MainController>();
        flow->SetUp(level, 1);
        Step();  // controllers start: path holder built, spawning begins
    }

    engine::Scene& scene() { return world.scene; }
    SphereController& ctl(int i = 0) { return *flow->sphereControllers.at(i); }
    const Waypoints& wp(int i = 0) { return ctl(i).waypoints(); }
    void Step(int n = 1) { world.Step(n); }
    void StepSeconds(float s) { world.StepSeconds(s); }

    /// The point `d` along path `path` from its first waypoint, and that point's segment.
    Vector3 At(float d, int& pathIndex, int path = 0) {
        pathIndex = 0;
        auto p = GetPosition(wp(path), wp(path)[0], 0, 1, d, pathIndex);
        EXPECT_TRUE(p.has_value()) << "no point " << d << " along the path";
        return p.value_or(Vector3{});
    }

    /// A segment of `types`, front first, its head `d` along the path, moving at `speed` with no
    /// speed ease. A ball of `Type::Pusher` gets the pusher template.
    std::vector<Sphere*> Segment(std::vector<Type> types, float d, float speed, bool leaderFirst = true, int path = 0) {
        SphereController& c = ctl(path);
        std::vector<Sphere*> out;
        for (size_t i = 0; i < types.size(); ++i) out.push_back(&c.Spawn(i == 0 && leaderFirst, types[i]));
        Step();  // Start hooks run (heads pick the entry speed); now set the state by hand
        Place(out, d, speed);
        return out;
    }

    void Place(const std::vector<Sphere*>& seg, float d, float speed) {
        for (size_t i = 0; i < seg.size(); ++i) {
            int idx = 0;
            Vector3 p = At(d - 0.52f * float(i), idx, seg[i]->controller->index);
            seg[i]->SetPosition(p);
            seg[i]->pathIndex = idx;
            seg[i]->SetSpeedAtOnce(speed);
            seg[i]->tweeningTo.reset();
            seg[i]->SetDirection(1);
        }
    }

    /// A fired ball of `type` at `pos` flying along `dir`.
    Sphere& Shot(Type type, Vector3 pos, Vector3 dir) {
        Sphere& s = SphereController::Spawn(type);
        s.SetPosition(pos);
        s.flyingDirection = dir.Normalized();
        s.Fly();
        return s;
    }

    /// Delivers the contact of `a` touching `b` as the engine would (both sides hear it).
    void Touch(Sphere& a, Sphere& b) {
        auto* ca = a.gameObject().GetComponent<engine::Collider>();
        auto* cb = b.gameObject().GetComponent<engine::Collider>();
        a.OnTriggerEnter(*cb);
        b.OnTriggerEnter(*ca);
    }

    float Along(const Sphere& a, const Sphere& b) { return a.GetDistance(a, b); }

    HeadlessWorld world;
    ScoreNumber* score = nullptr;
    BallShooter* shooter = nullptr;
    MainController* flow = nullptr;
};
