#pragma once
// Transform and number shortcuts.
#include <functional>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

struct PluginExtension {
    static void SetX(engine::Transform& t, float x);
    static void SetY(engine::Transform& t, float y);
    static void SetZ(engine::Transform& t, float z);
    static void SetLocalX(engine::Transform& t, float x);
    static void SetLocalY(engine::Transform& t, float y);
    static void SetLocalZ(engine::Transform& t, float z);
    static void MoveLocalX(engine::Transform& t, float dx);
    static void MoveLocalY(engine::Transform& t, float dy);
    static void MoveLocalZ(engine::Transform& t, float dz);
    static void MoveLocalXYZ(engine::Transform& t, float dx, float dy, float dz);
    static void SetLocalScaleX(engine::Transform& t, float x);
    static void SetLocalScaleY(engine::Transform& t, float y);
    static void SetLocalScaleZ(engine::Transform& t, float z);
    /// Sets the world x and y, keeping z.
    static void SetPosition2D(engine::Transform& t, engine::Vector3 target);
    /// Calls `action` `count` times; none when `count` < 1.
    static void Times(int count, const std::function<void()>& action);

    /// Any graphic with a `color` field (an image, a sprite renderer, a text).
    template <class Graphic>
    static void SetColorAlpha(Graphic& graphic, float a) {
        graphic.color.a = a;
    }

    /// Turns `t` about the depth axis so that its up axis, turned by `angle` degrees, faces the
    /// target: z = atan2(dy, dx) in degrees + angle − 90.
    static void LookAt2D(engine::Transform& t, engine::Vector3 target, float angle = 0);
    static void LookAt2D(engine::Transform& t, const engine::Transform& target, float angle = 0);

    /// `number` plus a uniform value in [−delta, delta].
    static float Delta(float number, float delta);
    /// `number` plus a uniform value in [−number·percent, number·percent].
    static float DeltaPercent(float number, float percent);

    /// Fisher–Yates through the game's one generator.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) {
            int j = engine::Random::Range(0, i + 1);
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
    }
};
