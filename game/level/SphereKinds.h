#pragma once
// The vocabulary of balls: kinds, statuses and the ball constants. `Sphere` inherits this, so
// the names read as `Sphere::Type`, `Sphere::Status` and `Sphere::RADIUS` everywhere.

struct SphereKinds {
    enum class Type : int {
        Sphere1 = 0,
        Sphere2 = 1,
        Sphere3 = 2,
        Sphere4 = 3,
        Sphere5 = 4,
        Sphere6 = 5,
        Pusher = 6,
        MultiColor = 7,
        Bomb = 8,
        WillExplode = 9,
        Trace = 10,
        Color = 11,
        Hidden = 12,
        Black = 13,
        Fire = 14,
        Ultimate = 15,
        Ghost = 16,
        Thunder = 17,
        BombTime = 18,
        Laser = 19,
        Arrow = 20,
    };

    enum class Status : int {
        Preparing = 0,
        Joining = 1,
        Moving = 2,
        Flying = 3,
        Exploding = 4,
        Destroyed = 5,
    };

    static constexpr int NUM_COLORS = 6;

    static constexpr float RADIUS = 0.26f;
    /// Where a ball's shadow lies from the ball, right and down (world units).
    static constexpr float SHADOW_SHIFT = 0.07f;
    static constexpr float SHADOW_SIZE = 0.6f;
    static constexpr float FLYING_SPEED = 12.0f;
    static constexpr float REVERSE_SPEED = 5.0f;
    static constexpr float BACKWARD_SPEED = 2.5f;
    static constexpr float PUSH_SPEED = 3.5f;
    static constexpr float REPLACE_SPEED = 3.4f;
    static constexpr float JOIN_TIME = 0.06f;
    /// How long a ball just fired bounces as it settles into the chain (its picture only).
    static constexpr float SETTLE_TIME = 0.35f;
    static constexpr float SLOWDOWN_TIME_LONG = 5.0f;
    static constexpr float SLOWDOWN_TIME_SHORT = 3.0f;

    static constexpr bool IsColor(Type t) { return static_cast<int>(t) >= 0 && static_cast<int>(t) < NUM_COLORS; }
    static constexpr Type ColorType(int c) { return static_cast<Type>(c); }
};

const char* ToString(SphereKinds::Type type);
