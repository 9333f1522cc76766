#pragma once
// SDL's blended fill of a rectangle by one colour, to the bit, on our own software target: a
// dialog's dimming covers the whole screen, and SDL fills it a pixel at a time.
#include <cstdint>

#include "engine/render/SpanImage.h"

namespace engine {

/// Fills `rect` (already within the target) as SDL's blended fill of (r, g, b, a) does: the
/// colour premultiplied by a, then each channel c + d * (255 - a) / 255 and the alpha
/// a + da * (255 - a) / 255, in integer divisions. A target without an alpha channel
/// (`alphaChannel` false) gets 0 in its unused byte, as SDL leaves it.
void BlendFill(const PixelTarget& dst, const PixelRect& rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a,
               bool alphaChannel);

}  // namespace engine
