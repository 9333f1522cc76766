#pragma once
// How the cannon aims; `BallShooter` inherits this, so the name reads `BallShooter::Type`.

struct ShooterKinds {
    enum class Type : int {
        Rotate = 0,
        Up = 1,
        Down = 2,
    };
};
