#pragma once

namespace engine {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    OutBounce, OutElastic,
};

/// Eased fraction for a linear fraction t in [0, 1]; f(0) = 0 and f(1) = 1 for every curve.
float Evaluate(Ease e, float t);

}  // namespace engine
