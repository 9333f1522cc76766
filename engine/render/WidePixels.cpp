#include "engine/render/WidePixels.h"

#if defined(__GNUC__) && !defined(__clang__) && (defined(__x86_64__) || defined(__i386__))
#define GP_WIDE_PIXELS 1
#include <immintrin.h>
#endif

namespace engine::wide {

#if defined(GP_WIDE_PIXELS)

bool Available() {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}

// Everything below is compiled for AVX2 and runs only behind Available(). It calls nothing
// outside this file but intrinsics: an inline function of a shared header compiled here would
// carry AVX2 code into callers on any processor. (What is shared below is this file's own, in an
// unnamed namespace.)
#pragma GCC push_options
#pragma GCC target("avx2")

namespace {

// The steps of the four-at-a-time forms, eight pixels wide. Each 128-bit half holds four pixels
// and goes through the very steps of the four-at-a-time form (the unpacks and packs keep to their
// half), so the pixels are the same. Channels are 16-bit lanes, two pixels to a half.
struct Eight {
    const __m256i zero = _mm256_setzero_si256(), c256 = _mm256_set1_epi16(256), c255 = _mm256_set1_epi16(255);
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    const __m256i alphaLane = _mm256_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255);
    const __m256i div255 = _mm256_set1_epi16(static_cast<short>(0x8081));  // (x * 0x8081) >> 23 == x / 255
    const __m256i byte = _mm256_set1_epi32(255);
    const __m256i tint;
    const bool tinted, keep;

    Eight(uint32_t t, bool isTinted, bool keepSamples)
        : tint(_mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(t)), _mm256_setzero_si256())),
          tinted(isTinted),
          keep(keepSamples) {}

    // Each channel (p * (256 - f) + q * f) >> 8.
    __m256i Lerp(__m256i p, __m256i q, __m256i f) const {
        return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(p, _mm256_sub_epi16(c256, f)), _mm256_mullo_epi16(q, f)), 8);
    }
    __m256i Tint(__m256i s) const {
        return tinted ? _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_mullo_epi16(s, tint), div255), 7) : s;
    }
    __m256i Over(__m256i s, __m256i d) const {
        const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xff), 0xff);
        return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(_mm256_or_si256(s, alphaLane), a), 8),
                                _mm256_srli_epi16(_mm256_mullo_epi16(d, _mm256_sub_epi16(c255, a)), 8));
    }
    // The fractions ((p >> 8) & 255) of eight 16.16 positions over their samples' four channels:
    // samples 0, 1 | 4, 5 in `lo`, 2, 3 | 6, 7 in `hi`.
    void Fractions(__m256i p, __m256i& lo, __m256i& hi) const {
        __m256i f = _mm256_and_si256(_mm256_srli_epi32(p, 8), byte);
        f = _mm256_packs_epi32(f, f);
        f = _mm256_unpacklo_epi16(f, f);
        lo = _mm256_unpacklo_epi32(f, f), hi = _mm256_unpackhi_epi32(f, f);
    }
    bool Clear(__m256i texels) const { return _mm256_testz_si256(texels, alphaMask); }
    // Eight samples into o[0, 8): stored as sampled where kept or opaque, blended where
    // translucent, left where clear.
    void Put(uint32_t* o, __m256i sLo, __m256i sHi) const {
        const __m256i s = _mm256_packus_epi16(sLo, sHi);
        const __m256i alpha = _mm256_and_si256(s, alphaMask);
        const __m256i full = _mm256_cmpeq_epi32(alpha, alphaMask);
        const __m256i clear = _mm256_cmpeq_epi32(alpha, zero);
        if (_mm256_movemask_epi8(full) == -1 || (keep && _mm256_testz_si256(clear, clear))) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(o), s);
            return;
        }
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(o));
        __m256i blended = s;
        if (!keep) {
            const __m256i mixed =
                _mm256_packus_epi16(Over(sLo, _mm256_unpacklo_epi8(d, zero)), Over(sHi, _mm256_unpackhi_epi8(d, zero)));
            blended = _mm256_or_si256(_mm256_and_si256(full, s), _mm256_andnot_si256(full, mixed));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(o),
                            _mm256_or_si256(_mm256_and_si256(clear, d), _mm256_andnot_si256(clear, blended)));
    }
};

// Eight 16.16 positions from `p`, `d` apart: unsigned sums, so they wrap as the one-by-one ones do.
__m256i Positions(int32_t p, int32_t d) {
    return _mm256_add_epi32(_mm256_set1_epi32(p),
                            _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(d)));
}
__m256i EightSteps(int32_t d) { return _mm256_set1_epi32(static_cast<int>(static_cast<uint32_t>(d) * 8u)); }

// OverFours' step eight pixels wide: `half` gets the channels of four pixels.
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

int SampleUprightRow(uint32_t* out, int n, int32_t u, int32_t du, const uint32_t* columns, int lo, uint32_t t,
                     bool tinted, bool keep) {
    const Eight e(t, tinted, keep);
    const __m256i first = _mm256_set1_epi32(lo), eights = EightSteps(du);
    __m256i at = Positions(u, du);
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
        if (e.Clear(_mm256_or_si256(left, right))) continue;
        __m256i fLo, fHi;
        e.Fractions(at, fLo, fHi);
        e.Put(out + x, e.Tint(e.Lerp(_mm256_unpacklo_epi8(left, e.zero), _mm256_unpacklo_epi8(right, e.zero), fLo)),
              e.Tint(e.Lerp(_mm256_unpackhi_epi8(left, e.zero), _mm256_unpackhi_epi8(right, e.zero), fHi)));
    }
    return x;
}

int SampleRow(uint32_t* out, int n, int32_t u, int32_t v, int32_t du, int32_t dv, const Texels& t, uint32_t tint,
              bool tinted, bool keep) {
    const Eight e(tint, tinted, keep);
    // A texel as the sampler reads one near the source's edge.
    auto texel = [&](int x, int y) -> uint32_t {
        if (t.clamp) {
            x = x < t.sx0 ? t.sx0 : (x >= t.sx1 ? t.sx1 - 1 : x);
            y = y < t.sy0 ? t.sy0 : (y >= t.sy1 ? t.sy1 - 1 : y);
            return t.px[static_cast<size_t>(y) * t.width + x];
        }
        return x < t.sx0 || y < t.sy0 || x >= t.sx1 || y >= t.sy1 ? 0u : t.px[static_cast<size_t>(y) * t.width + x];
    };
    __m256i u8 = Positions(u, du), v8 = Positions(v, dv);
    const __m256i du8 = EightSteps(du), dv8 = EightSteps(dv);
    const __m256i uBelow = _mm256_set1_epi32(t.sx0 - 1), uEnd = _mm256_set1_epi32(t.sx0 + static_cast<int>(t.innerU));
    const __m256i vBelow = _mm256_set1_epi32(t.sy0 - 1), vEnd = _mm256_set1_epi32(t.sy0 + static_cast<int>(t.innerV));
    // Inside, a texel's index iv * width + iu from the 16-bit pair (iu, iv) in one multiply-add.
    const __m256i rowStep = _mm256_set1_epi32(static_cast<int>((static_cast<uint32_t>(t.width) << 16) | 1u));
    const __m256i lowHalf = _mm256_set1_epi32(0xffff);
    int x = 0;
    for (; x + 8 <= n; x += 8, u8 = _mm256_add_epi32(u8, du8), v8 = _mm256_add_epi32(v8, dv8)) {
        const __m256i iu = _mm256_srai_epi32(u8, 16), iv = _mm256_srai_epi32(v8, 16);
        const __m256i inside =
            _mm256_and_si256(_mm256_and_si256(_mm256_cmpgt_epi32(iu, uBelow), _mm256_cmpgt_epi32(uEnd, iu)),
                             _mm256_and_si256(_mm256_cmpgt_epi32(iv, vBelow), _mm256_cmpgt_epi32(vEnd, iv)));
        __m256i p00, p10, p01, p11;
        if (_mm256_movemask_epi8(inside) == -1) {
            alignas(32) int32_t at[8];
            _mm256_store_si256(reinterpret_cast<__m256i*>(at),
                               _mm256_madd_epi16(_mm256_or_si256(_mm256_and_si256(iu, lowHalf), _mm256_slli_epi32(iv, 16)), rowStep));
            // Each sample's two texels side by side, above and below; four samples' pairs turned
            // into four-sample vectors of each texel, then the two halves joined.
            auto pairs = [&](int j, int below, __m128i& left, __m128i& right) {
                const uint32_t* p = t.px + below;
                const __m128i ab = _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + at[j])),
                                                      _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + at[j + 1])));
                const __m128i cd = _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + at[j + 2])),
                                                      _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + at[j + 3])));
                left = _mm_unpacklo_epi64(ab, cd), right = _mm_unpackhi_epi64(ab, cd);
            };
            __m128i l0, r0, l1, r1;
            pairs(0, 0, l0, r0), pairs(4, 0, l1, r1);
            p00 = _mm256_set_m128i(l1, l0), p10 = _mm256_set_m128i(r1, r0);
            pairs(0, t.width, l0, r0), pairs(4, t.width, l1, r1);
            p01 = _mm256_set_m128i(l1, l0), p11 = _mm256_set_m128i(r1, r0);
        } else {  // near the source's edge: texel by texel
            alignas(32) int32_t cu[8], cv[8];
            alignas(32) uint32_t a[8], b[8], c[8], d[8];
            _mm256_store_si256(reinterpret_cast<__m256i*>(cu), iu);
            _mm256_store_si256(reinterpret_cast<__m256i*>(cv), iv);
            for (int j = 0; j < 8; ++j) {
                a[j] = texel(cu[j], cv[j]), b[j] = texel(cu[j] + 1, cv[j]);
                c[j] = texel(cu[j], cv[j] + 1), d[j] = texel(cu[j] + 1, cv[j] + 1);
            }
            p00 = _mm256_load_si256(reinterpret_cast<const __m256i*>(a));
            p10 = _mm256_load_si256(reinterpret_cast<const __m256i*>(b));
            p01 = _mm256_load_si256(reinterpret_cast<const __m256i*>(c));
            p11 = _mm256_load_si256(reinterpret_cast<const __m256i*>(d));
        }
        if (e.Clear(_mm256_or_si256(_mm256_or_si256(p00, p10), _mm256_or_si256(p01, p11)))) continue;
        __m256i fuLo, fuHi, fvLo, fvHi;
        e.Fractions(u8, fuLo, fuHi);
        e.Fractions(v8, fvLo, fvHi);
        // Down the columns, then across, as the one-by-one form.
        const __m256i z = e.zero;
        const __m256i sLo = e.Lerp(e.Lerp(_mm256_unpacklo_epi8(p00, z), _mm256_unpacklo_epi8(p01, z), fvLo),
                                   e.Lerp(_mm256_unpacklo_epi8(p10, z), _mm256_unpacklo_epi8(p11, z), fvLo), fuLo);
        const __m256i sHi = e.Lerp(e.Lerp(_mm256_unpackhi_epi8(p00, z), _mm256_unpackhi_epi8(p01, z), fvHi),
                                   e.Lerp(_mm256_unpackhi_epi8(p10, z), _mm256_unpackhi_epi8(p11, z), fvHi), fuHi);
        e.Put(out + x, e.Tint(sLo), e.Tint(sHi));
    }
    return x;
}

int BlendRun(uint32_t* out, const uint32_t* in, int n) {
    const Eight e(0xffffffffu, false, false);
    return OverEights(out, in, n, [&](__m256i s, __m256i d) { return e.Over(s, d); });
}

int ModulateRun(uint32_t* out, const uint32_t* in, int n, uint32_t t) {
    const Eight e(t, true, false);
    const __m256i colourLanes = _mm256_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0);
    auto div = [&](__m256i x) { return _mm256_srli_epi16(_mm256_mulhi_epu16(x, e.div255), 7); };
    return OverEights(out, in, n, [&](__m256i s, __m256i d) {
        const __m256i m = div(_mm256_mullo_epi16(s, e.tint));
        const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(m, 0xff), 0xff);
        // c * a / 255 for the colour; the alpha itself times 255 / 255. Also right at a == 255.
        const __m256i premultiplied = div(_mm256_mullo_epi16(m, _mm256_or_si256(_mm256_and_si256(a, colourLanes), e.alphaLane)));
        return _mm256_add_epi16(premultiplied, div(_mm256_mullo_epi16(d, _mm256_sub_epi16(e.c255, a))));
    });
}

#pragma GCC pop_options

#else

bool Available() { return false; }

int SampleUprightRow(uint32_t*, int, int32_t, int32_t, const uint32_t*, int, uint32_t, bool, bool) { return 0; }
int SampleRow(uint32_t*, int, int32_t, int32_t, int32_t, int32_t, const Texels&, uint32_t, bool, bool) { return 0; }
int BlendRun(uint32_t*, const uint32_t*, int) { return 0; }
int ModulateRun(uint32_t*, const uint32_t*, int, uint32_t) { return 0; }

#endif

}  // namespace engine::wide
