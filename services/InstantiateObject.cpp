/*
 * Runs one routine that waits delayTime, makes a copy and then either ends or goes on at gapTime
 * intervals until the count is reached.
 */
#include "services/InstantiateObject.h"

#include <iostream>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

void InstantiateObject::Start() {
    // With no gap the endless loop would have no real pause between copies, so nothing is spawned
    // at all.
    if (repeat && gapTime == 0) {
        std::cerr << "You must set gap time between each repeat.\n";
        return;
    }
    StartRoutine(Spawn());
}

engine::Routine InstantiateObject::Spawn() {
    co_await engine::Wait(delayTime);
    for (;;) {
        engine::Transform& self = transform();
        engine::GameObject& copy =
            scene().Instantiate(gameObj, self.position(), self.rotation(), isChild ? &self : nullptr);
        copy.transform().SetLocalScale({1, 1, 1});
        ++spawned_;
        if (!repeat) co_return;
        co_await engine::Wait(gapTime);
        // The first copy is not a repeat, hence the + 1: numRepeat 2 ends with three copies, after
        // one last gap.
        if (!infinity && spawned_ >= numRepeat + 1) co_return;
    }
}
