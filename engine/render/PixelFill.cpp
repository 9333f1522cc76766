/*
 * Blends one colour over a rectangle of 32-bit pixels in integer arithmetic. The colour is
 * multiplied by its alpha once, then rows are walked four pixels at a time with SSE2, and a scalar
 * step finishes what is left. Both paths must give the same bits, so a change to one needs the
 * same change in the other.
 */
#include "engine/render/PixelFill.h"

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {
inline uint32_t Div255(uint32_t x) { return x / 255; }
}  // namespace

void BlendFill(const PixelTarget& dst, const PixelRect& rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a,
               bool alphaChannel) {
    if (rect.empty()) return;
    const uint32_t inva = 255u - a;
    const uint32_t cr = Div255(uint32_t{r} * a), cg = Div255(uint32_t{g} * a), cb = Div255(uint32_t{b} * a);
    const uint32_t keep = alphaChannel ? 0xffffffffu : 0x00ffffffu;
    // With a = 128, a channel of 255 over 100 gives 255 * 128 / 255 = 128 plus 127 * 100 / 255 =
    // 49, so 177. The two parts are at most a and 255 - a, so a sum stays within 255 and cannot
    // carry into the next channel.
    auto one = [&](uint32_t d) {
        const uint32_t na = Div255(inva * (d >> 24)) + a, nr = Div255(inva * ((d >> 16) & 255)) + cr;
        const uint32_t ng = Div255(inva * ((d >> 8) & 255)) + cg, nb = Div255(inva * (d & 255)) + cb;
        return ((na << 24) | (nr << 16) | (ng << 8) | nb) & keep;
    };
    for (int y = rect.y0; y < rect.y1; ++y) {
        // The pitch counts pixels, not bytes.
        uint32_t* row = dst.pixels + static_cast<ptrdiff_t>(y) * dst.pitch;
        int x = rect.x0;
#if defined(__SSE2__)
        // Four pixels a step, channels in 16-bit lanes: d * inva fits, and (v * 0x8081) >> 23 is
        // v / 255 for every v below 2^16.
        const __m128i zero = _mm_setzero_si128(), div255 = _mm_set1_epi16(static_cast<short>(0x8081));
        const __m128i factor = _mm_set1_epi16(static_cast<short>(inva));
        // Lanes run from the lowest byte up: blue, green, red, alpha.
        const __m128i colour = _mm_setr_epi16(static_cast<short>(cb), static_cast<short>(cg), static_cast<short>(cr),
                                              static_cast<short>(a), static_cast<short>(cb), static_cast<short>(cg),
                                              static_cast<short>(cr), static_cast<short>(a));
        const __m128i mask = _mm_set1_epi32(static_cast<int>(keep));
        auto half = [&](__m128i d) {
            // The high half of the product is a shift by 16, and 7 more make the 23.
            return _mm_add_epi16(_mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(d, factor), div255), 7), colour);
        };
        for (; x + 4 <= rect.x1; x += 4) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            const __m128i out = _mm_packus_epi16(half(_mm_unpacklo_epi8(d, zero)), half(_mm_unpackhi_epi8(d, zero)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_and_si128(out, mask));
        }
#endif
        // Takes the last one to three pixels of a row, or the whole row without SSE2.
        for (; x < rect.x1; ++x) row[x] = one(row[x]);
    }
}

}  // namespace engine
