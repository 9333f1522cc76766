/*
 * Clamps the fill to 0..1 and takes the design size, if a sprite is set.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float f) { fillAmount = Mathf::Clamp01(f); }

void Image::SetNativeSize() {
    if (sprite) rectTransform().SetSize(sprite->designWidth, sprite->designHeight);
}

}  // namespace engine
