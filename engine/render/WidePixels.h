#pragma once
// The software renderer's pixel loops eight pixels at a time, on x86 processors with AVX2 (chosen
// at run time): bit for bit the pixels of their four-at-a-time forms, at about half the
// instructions. Each draws the leading multiple of eight of its `n` pixels and returns how many
// that is (0 without AVX2); the caller goes on from there.
#include <cstdint>

namespace engine::wide {

/// This processor runs the eight-at-a-time form.
bool Available();

/// One upright row's samples over the row pair already blended down into `columns`: sample k
/// reads columns[iu - lo] and columns[iu - lo + 1] with iu = (u + k * du) >> 16, blends across
/// them by the fraction ((u + k * du) >> 8) & 255 (16.16 sums wrapping), is tinted when `tinted`
/// and put into out[k] as the four-at-a-time form puts it (`keep`: stored as sampled). `columns`
/// holds 8 readable entries past the last one a sample reads.
int SampleUprightRow(uint32_t* out, int n, int32_t u, int32_t du, const uint32_t* columns, int lo, uint32_t tint,
                     bool tinted, bool keep);

/// A picture's texels as the sampler reads them: those of [sx0, sx1) × [sy0, sy1) (others clear,
/// or with `clamp` the nearest edge texel), and where all four of a sample's texels lie inside,
/// sx0 <= iu < sx0 + innerU (likewise v). `width` and `height` are under 32768.
struct Texels {
    const uint32_t* px = nullptr;
    int width = 0, height = 0;
    int sx0 = 0, sy0 = 0, sx1 = 0, sy1 = 0;
    unsigned innerU = 0, innerV = 0;
    bool clamp = false;
};

/// Any row's samples (turned, mirrored): sample k at (u + k * du, v + k * dv) in 16.16 texels,
/// bilinear over the four texels about it, tinted and put as the four-at-a-time form does.
int SampleRow(uint32_t* out, int n, int32_t u, int32_t v, int32_t du, int32_t dv, const Texels& t, uint32_t tint,
              bool tinted, bool keep);

/// SDL's straight-alpha "over" of in[k] onto out[k], for pixels whose alphas lie in 1..254.
int BlendRun(uint32_t* out, const uint32_t* in, int n);

/// SDL's tinted blend of in[k] (each channel and the alpha times the tint) onto out[k].
int ModulateRun(uint32_t* out, const uint32_t* in, int n, uint32_t tint);

}  // namespace engine::wide
