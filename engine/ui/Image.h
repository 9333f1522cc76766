#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A sprite (or, without one, a plain rectangle of `color`) filling its rectangle.
class Image : public Graphic {
public:
    Image() : Graphic(Kind::Image) {}
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
    /// 2 top, 3 left (where the sweep starts).
    enum Origin { ORIGIN_LEFT = 0, ORIGIN_RIGHT = 1, ORIGIN_BOTTOM = 0, ORIGIN_TOP = 1 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    /// 0..1 of the image shown (Filled only).
    float fillAmount = 1;
    bool fillClockwise = true;
    /// Sliced: the sprite's borderPx corners keep their size while the middle stretches; a
    /// sprite without a border is drawn with `sliceBorder` (design pixels) when that is set.
    float sliceBorder = 0;
    /// Simple and Filled: fit the sprite inside the rectangle keeping its proportions.
    bool preserveAspect = false;

    void SetFillAmount(float f);
    /// Sizes the RectTransform to the sprite's design size.
    void SetNativeSize();
};

}  // namespace engine
