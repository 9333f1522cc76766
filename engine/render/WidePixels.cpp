#include "engine/render/WidePixels.h"

#if defined(__GNUC__) && !defined(__clang__) && (defined(__x86_64__) || defined(__i386__))
#define GP_WIDE_SAMPLER 1
#include <immintrin.h>
#endif

namespace engine::wide {

#if GP_WIDE_SAMPLER

bool Available() {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}

// Everything below is compiled for AVX2 and runs only behind Available(). It calls nothing
// outside this file but intrinsics: an inline function of a shared header compiled here would
// carry AVX2 code into callers on any processor. (The template is this file's own, in an
// unnamed namespace.)
#pragma GCC push_options
#pragma GCC target("avx2")

// Each 128-bit half holds four samples and goes through the very steps of the four-at-a-time
// form (its unpacks and packs keep to their half), so the pixels are the same.
int SampleUprightRow(uint32_t* out, int n, int32_t u, int32_t du, const uint32_t* columns, int lo, uint32_t t,
                     bool tinted, bool keep) {
    const __m256i zero = _mm256_setzero_si256(), c256 = _mm256_set1_epi16(256), c255 = _mm256_set1_epi16(255);
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    const __m256i alphaLane = _mm256_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255);
    const __m256i div255 = _mm256_set1_epi16(static_cast<short>(0x8081));  // (x * 0x8081) >> 23 == x / 255
    const __m256i tint = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(t)), zero);
    const __m256i byte = _mm256_set1_epi32(255), first = _mm256_set1_epi32(lo);
    auto lerp = [&](__m256i p, __m256i q, __m256i f) {
        return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(p, _mm256_sub_epi16(c256, f)), _mm256_mullo_epi16(q, f)), 8);
    };
    auto tinting = [&](__m256i s) {
        return tinted ? _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_mullo_epi16(s, tint), div255), 7) : s;
    };
    auto over = [&](__m256i s, __m256i d) {
        const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xff), 0xff);
        return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(_mm256_or_si256(s, alphaLane), a), 8),
                                _mm256_srli_epi16(_mm256_mullo_epi16(d, _mm256_sub_epi16(c255, a)), 8));
    };
    // The eight positions: unsigned sums, so they wrap as the one-by-one ones do.
    const __m256i eights = _mm256_set1_epi32(static_cast<int>(static_cast<uint32_t>(du) * 8u));
    __m256i at = _mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7),
                                                                           _mm256_set1_epi32(du)));
    // Stepping at most a column a sample, eight samples read from nine columns side by side.
    const bool window = du >= 0 && du <= 65536;
    int x = 0;
    for (; x + 8 <= n; x += 8, at = _mm256_add_epi32(at, eights)) {
        const __m256i iu = _mm256_sub_epi32(_mm256_srai_epi32(at, 16), first);
        __m256i left, right;
        if (window) {
            const int base = _mm256_cvtsi256_si32(iu);
            const __m256i pick = _mm256_sub_epi32(iu, _mm256_set1_epi32(base));
            left = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + base)), pick);
            right = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + base + 1)), pick);
        } else {
            left = _mm256_i32gather_epi32(reinterpret_cast<const int*>(columns), iu, 4);
            right = _mm256_i32gather_epi32(reinterpret_cast<const int*>(columns + 1), iu, 4);
        }
        if (_mm256_testz_si256(_mm256_or_si256(left, right), alphaMask)) continue;  // all clear
        // Each sample's fraction over its four channels: samples 0, 1 | 4, 5 low, 2, 3 | 6, 7 high.
        __m256i f = _mm256_and_si256(_mm256_srli_epi32(at, 8), byte);
        f = _mm256_packs_epi32(f, f);
        f = _mm256_unpacklo_epi16(f, f);
        const __m256i fLo = _mm256_unpacklo_epi32(f, f), fHi = _mm256_unpackhi_epi32(f, f);
        const __m256i sLo = tinting(lerp(_mm256_unpacklo_epi8(left, zero), _mm256_unpacklo_epi8(right, zero), fLo));
        const __m256i sHi = tinting(lerp(_mm256_unpackhi_epi8(left, zero), _mm256_unpackhi_epi8(right, zero), fHi));
        // Stored as sampled where kept or opaque, blended where translucent, left where clear.
        uint32_t* o = out + x;
        const __m256i s = _mm256_packus_epi16(sLo, sHi);
        const __m256i alpha = _mm256_and_si256(s, alphaMask);
        const __m256i full = _mm256_cmpeq_epi32(alpha, alphaMask);
        const __m256i clear = _mm256_cmpeq_epi32(alpha, zero);
        if (_mm256_movemask_epi8(full) == -1 || (keep && _mm256_testz_si256(clear, clear))) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(o), s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(o));
        __m256i blended = s;
        if (!keep) {
            const __m256i mixed = _mm256_packus_epi16(over(sLo, _mm256_unpacklo_epi8(d, zero)), over(sHi, _mm256_unpackhi_epi8(d, zero)));
            blended = _mm256_or_si256(_mm256_and_si256(full, s), _mm256_andnot_si256(full, mixed));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(o), _mm256_or_si256(_mm256_and_si256(clear, d), _mm256_andnot_si256(clear, blended)));
    }
    return x;
}

namespace {

// OverFours' step eight pixels wide: `half` gets the channels of four pixels as 16-bit lanes.
template <class Half>
int OverEights(uint32_t* out, const uint32_t* in, int n, const Half& half) {
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + i));
        const __m256i lo = half(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
        const __m256i hi = half(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(lo, hi));
    }
    return i;
}

}  // namespace

int BlendRun(uint32_t* out, const uint32_t* in, int n) {
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i alphaLane = _mm256_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255);
    return OverEights(out, in, n, [&](__m256i s, __m256i d) {
        const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xff), 0xff);  // each pixel's alpha
        return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(_mm256_or_si256(s, alphaLane), a), 8),
                                _mm256_srli_epi16(_mm256_mullo_epi16(d, _mm256_sub_epi16(full, a)), 8));
    });
}

int ModulateRun(uint32_t* out, const uint32_t* in, int n, uint32_t t) {
    const __m256i zero = _mm256_setzero_si256(), c255 = _mm256_set1_epi16(255);
    const __m256i div255 = _mm256_set1_epi16(static_cast<short>(0x8081));  // (x * 0x8081) >> 23 == x / 255
    const __m256i alphaLane = _mm256_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255);
    const __m256i colourLanes = _mm256_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0);
    const __m256i tint = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(t)), zero);
    auto div = [&](__m256i x) { return _mm256_srli_epi16(_mm256_mulhi_epu16(x, div255), 7); };
    return OverEights(out, in, n, [&](__m256i s, __m256i d) {
        const __m256i m = div(_mm256_mullo_epi16(s, tint));
        const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(m, 0xff), 0xff);
        const __m256i premultiplied =
            div(_mm256_mullo_epi16(m, _mm256_or_si256(_mm256_and_si256(a, colourLanes), alphaLane)));
        return _mm256_add_epi16(premultiplied, div(_mm256_mullo_epi16(d, _mm256_sub_epi16(c255, a))));
    });
}

#pragma GCC pop_options

#else

bool Available() { return false; }

int SampleUprightRow(uint32_t*, int, int32_t, int32_t, const uint32_t*, int, uint32_t, bool, bool) { return 0; }
int BlendRun(uint32_t*, const uint32_t*, int) { return 0; }
int ModulateRun(uint32_t*, const uint32_t*, int, uint32_t) { return 0; }

#endif

}  // namespace engine::wide
