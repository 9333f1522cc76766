#pragma once
// Items placed on the real play scene of level 1, and a finger that fires at them.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/items/Item.h"
#include "shooter/PlayFixture.h"

/// Beside the cannon of level 1, below its chain: a shot there reaches nothing else.
inline const engine::Vector3 kBesideCannon{2.0f, -3.0f, 0};

/// A copy of the registry's item of that kind at `at`.
inline Item& PlaceItem(PlayFixture& f, const std::string& kind, engine::Vector3 at) {
    for (const auto& t : PlayUtils::instance->items)
        if (t.name == kind) return *f.world.scene.Instantiate(t, at).GetComponent<Item>();
    ADD_FAILURE() << "no item " << kind;
    throw std::logic_error("no item " + kind);
}

/// Presses at `at` for one frame and releases; true when the cannon fired.
inline bool FireAt(PlayFixture& f, engine::Vector3 at) {
    float before = f.flow().lastShootTime;
    f.Press(at);
    f.Step();
    f.Release(at);
    f.Step();
    return f.flow().lastShootTime != before;
}
