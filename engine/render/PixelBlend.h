#pragma once
// The software renderer's per-pixel blend arithmetic, shared by its blits and its sampler: each
// matches SDL's own rounding to the bit, so what is drawn here is what SDL would draw.
#include <cstdint>

namespace engine::pixel {

// Straight-alpha "over" with the rounding of SDL's own 32-bit blender, so that what is drawn here
// matches what SDL draws: each channel is (s * a >> 8) + (d * (255 - a) >> 8), the source's alpha
// channel counting as 255. Red and blue share one multiply, green and alpha another.
inline uint32_t Over(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24, na = 255 - a;
    const uint32_t rb = (((s & 0xff00ffu) * a >> 8) & 0xff00ffu) + (((d & 0xff00ffu) * na >> 8) & 0xff00ffu);
    const uint32_t sga = ((s >> 8) & 0xffu) | 0xff0000u;
    const uint32_t ga = ((sga * a >> 8) & 0xff00ffu) + ((((d >> 8) & 0xff00ffu) * na >> 8) & 0xff00ffu);
    return rb | (ga << 8);
}

// Each channel (p * (256 - f) + q * f) >> 8, two channels per multiply.
inline uint32_t Lerp(uint32_t p, uint32_t q, uint32_t f) {
    const uint32_t rb = ((p & 0xff00ffu) * (256 - f) + (q & 0xff00ffu) * f) >> 8 & 0xff00ffu;
    const uint32_t ag = (((p >> 8) & 0xff00ffu) * (256 - f) + ((q >> 8) & 0xff00ffu) * f) >> 8 & 0xff00ffu;
    return rb | (ag << 8);
}

}  // namespace engine::pixel
